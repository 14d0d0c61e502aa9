#pragma once
// Watches the user-interface thread while a step runs: notes the time of each
// pass of its event loop (any loop, nested ones and processEvents calls
// included) and of each paint of the wait dialog, and keeps the longest gap
// between two of them. A timer of 10 ms stands in for the passes of a loop
// that waits with nothing to do, so only a busy thread makes a long gap.
//
// A paint is what the user sees change: Qt paints a widget of the dialog (its
// labels, its bar, its picture) only when it is shown and something of it
// changed or was uncovered, and hands the picture to the screen right after.
// Paints less than a millisecond apart are one picture. The gaps are counted
// from the first paint after start() to the last before stop(), across the
// dialogs shown meanwhile: a time with no wait dialog on the screen between
// two of them is part of a gap, since nothing tells the user then that the
// program is at work.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

namespace vx {

class LoopPassWatch : public QObject {
    Q_OBJECT
public:
    struct Figures {
        qint64 passes = 0;               // passes of the event loop seen
        double longestGap = 0;           // seconds without a pass
        double longestGapStart = 0;      // when it began, in seconds from the start
        int gapsOver100ms = 0;           // gaps of more than 100 ms
        qint64 waitPaints = 0;           // paints of the wait dialog
        double longestPaintGap = 0;      // seconds between two of them (0 with fewer than two)
        double longestPaintGapStart = 0; // when it began, in seconds from the start
        QString longestPaintGapCaption;  // the wait caption shown when it began
    };

    LoopPassWatch();
    ~LoopPassWatch() override;

    void start();
    // Stops watching; the time from the last pass to now counts as a gap.
    Figures stop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void notePass();

    bool running_ = false;
    QTimer tick_;
    QElapsedTimer clock_;
    qint64 lastPassNs_ = 0;
    qint64 lastPaintNs_ = -1;
    QString lastPaintCaption_;
    Figures figures_;
    QMetaObject::Connection awake_;
};

} // namespace vx
