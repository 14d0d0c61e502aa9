#pragma once
// The wait dialog shown while a long step keeps the user-interface thread
// busy: a borderless green box with a caption, a line of detail, a picture
// and a progress bar that appears once the step reports how far it has got.
// It is not modal and never takes the focus, unless the step offers to be
// cancelled: then it shows "Cancelar" (Esc does the same), takes the focus and
// keeps the other windows from input while the step runs, and lets the
// user's clicks and keys through when it repaints. At most one exists; it is
// reached through frmAguardeVista, which the destructor clears.
//
// While a long step runs on a worker, the thread that owns the dialog waits
// in an event loop (QtDialogService::waitForStep) and tells the dialog so
// (stepStarted, stepLook at each of the loop's looks, stepEnded). A step that
// has told no share of a known total shows the bar as a busy indicator, which
// the style moves by itself as long as the loop runs; one that has shows its
// share, gliding toward each report (WaitBarGlide). A busy bar goes when the
// step ends.
#include "shell/WaitBarGlide.h"
#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vx {

class TfrmAguardeVista : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAguardeVista(QWidget* owner = nullptr);
    ~TfrmAguardeVista() override;

    // The caption the dialog is made with.
    static QString designCaption();

    // The one wait dialog, or null.
    static TfrmAguardeVista* frmAguardeVista;

    QLabel* Img = nullptr;
    QLabel* lblCaption = nullptr;
    QLabel* Lmens1 = nullptr;
    QLabel* Image1 = nullptr;
    QProgressBar* Progress = nullptr;
    QPushButton* BtnCancelar = nullptr;

    // Sets the caption and paints it at once.
    void setCaption(const QString& caption);
    // Reports progress (total 0 = unknown). Repaints at most ten times a
    // second, so a step may call it for every record; force repaints always.
    // During a step every report repaints: the waiting loop hands them over
    // at its own pace.
    void reportProgress(qint64 done, qint64 total, const QString& text, bool force = false);
    // Centres the dialog on the screen its owner is on (or the primary one).
    void centreOnScreen();
    // Shows the dialog and puts its picture on the screen before returning:
    // the step that follows keeps the thread busy, so what is not on the
    // screen by then stays blank until the step ends.
    void showOnScreen();

    // A long step's wait (see above).
    void stepStarted();
    void stepLook();
    void stepEnded();
    bool stepRunning() const { return stepRunning_; }
    // The bar is shown as a busy indicator.
    bool barBusy() const;

    // Offers "Cancelar" for the rest of the step.
    void offerCancel();
    bool cancelOffered() const { return cancelOffered_; }
    // Whether the user pressed "Cancelar" or Esc since it was offered.
    bool cancelRequested() const { return cancelRequested_; }

protected:
    void showEvent(QShowEvent* event) override;    // FormShow
    void hideEvent(QHideEvent* event) override;    // FormHide
    void keyPressEvent(QKeyEvent* event) override; // FormKeyDown: every key but a cancel's Esc is ignored

private:
    // Paints the dialog now and hands the picture to the window system
    // (which otherwise receives it only when the event loop next runs).
    void paintOnScreen();

    void requestCancel();
    // The detail line as it fits its label: a long action ("Validando com
    // <schema>") gives way before the figures after its ": ", which stay whole.
    QString fittedDetail(const QString& text) const;

    bool cursorSet_ = false;
    bool cancelOffered_ = false;
    bool cancelRequested_ = false;
    bool stepRunning_ = false;
    bool stepMeasured_ = false; // the running step told a share of a known total
    WaitBarGlide glide_;
    QElapsedTimer sinceProgressPaint_;
};

} // namespace vx
