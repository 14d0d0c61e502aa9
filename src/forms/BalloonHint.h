#pragma once
// Shows a widget's tooltip as a balloon (black frame, centred text) after the
// pointer has rested on it for a pause, instead of the system's tooltip
// timing. The text is read from the widget's toolTip when the pause ends, so
// the owner only keeps that property up to date; an empty text shows nothing.
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

namespace vx {

class BalloonHint : public QObject {
    Q_OBJECT
public:
    // `source` holds the text (toolTip); `area` is where the pointer rests.
    BalloonHint(QWidget* source, QWidget* area, int pauseMs = 1000);

    int pause() const { return timer_.interval(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showNow();

    QPointer<QWidget> source_;
    QPointer<QWidget> area_;
    QTimer timer_;
};

} // namespace vx
