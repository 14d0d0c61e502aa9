/*
 * Measures how long the event loop and the wait dialog stand still, by comparing each event with
 * the one before it on a single clock. start() resets the figures and hooks the dispatcher, the
 * timer and an application-wide event filter; notePass() and eventFilter() then update the figures
 * until stop() unhooks them.
 */
#include "LoopPassWatch.h"
#include "shell/FrmAguardeVista.h"
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace vx {

namespace {
constexpr qint64 kLongGapNs = 100'000'000;
constexpr int kTickMs = 10;
} // namespace

LoopPassWatch::LoopPassWatch()
{
    tick_.setTimerType(Qt::PreciseTimer);
    tick_.setInterval(kTickMs);
    connect(&tick_, &QTimer::timeout, this, [this] { notePass(); });
}

LoopPassWatch::~LoopPassWatch()
{
    // stop() reaches the application object, so a running watch must be destroyed before it.
    if (running_)
        stop();
}

void LoopPassWatch::start()
{
    figures_ = Figures{};
    lastPaintNs_ = -1;
    clock_.start();
    lastPassNs_ = 0;
    running_ = true;
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        awake_ = connect(
            dispatcher, &QAbstractEventDispatcher::awake, this, [this] { notePass(); }, Qt::DirectConnection);
    QCoreApplication::instance()->installEventFilter(this);
    tick_.start();
}

LoopPassWatch::Figures LoopPassWatch::stop()
{
    if (!running_)
        return figures_;
    // Closes the gap still open, so a thread busy right up to now is counted.
    notePass();
    --figures_.passes; // the end is not a pass
    tick_.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    disconnect(awake_);
    running_ = false;
    return figures_;
}

void LoopPassWatch::notePass()
{
    const qint64 now = clock_.nsecsElapsed();
    const qint64 gap = now - lastPassNs_;
    if (gap > kLongGapNs)
        ++figures_.gapsOver100ms;
    // Passes at 0.200 s and 0.350 s give a gap of 0.15 starting at 0.2.
    if (gap / 1e9 > figures_.longestGap) {
        figures_.longestGap = gap / 1e9;
        figures_.longestGapStart = lastPassNs_ / 1e9;
    }
    lastPassNs_ = now;
    ++figures_.passes;
}

bool LoopPassWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        QWidget* top = static_cast<QWidget*>(watched)->window();
        if (top && top == TfrmAguardeVista::frmAguardeVista) {
            const qint64 now = clock_.nsecsElapsed();
            // The dialog's labels and bar paint one after another: one paint.
            if (lastPaintNs_ < 0 || now - lastPaintNs_ > 1'000'000) {
                // lastPaintCaption_ still holds the previous paint's caption here, the one read as
                // the gap began.
                if (lastPaintNs_ >= 0 && (now - lastPaintNs_) / 1e9 > figures_.longestPaintGap) {
                    figures_.longestPaintGap = (now - lastPaintNs_) / 1e9;
                    figures_.longestPaintGapStart = lastPaintNs_ / 1e9;
                    figures_.longestPaintGapCaption = lastPaintCaption_;
                }
                ++figures_.waitPaints;
            }
            // Moved on by each paint event, merged or not: events at 5.0, 5.6 and 6.2 ms count as
            // one paint.
            lastPaintNs_ = now;
            lastPaintCaption_ = TfrmAguardeVista::frmAguardeVista->lblCaption->text();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vx
