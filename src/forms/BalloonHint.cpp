/*
 * Filters the resting widget's events to run a single-shot timer, and shows the source's tooltip
 * text at the pointer when the timer runs out. Movement while no tooltip is visible restarts the
 * pause, while leaving, pressing a button or turning the wheel stops it.
 */
#include "forms/BalloonHint.h"

#include <QCursor>
#include <QEvent>
#include <QToolTip>
#include <QWidget>

namespace vx {

BalloonHint::BalloonHint(QWidget* source, QWidget* area, int pauseMs)
    : QObject(source)
    , source_(source)
    , area_(area)
{
    timer_.setSingleShot(true);
    timer_.setInterval(pauseMs);
    connect(&timer_, &QTimer::timeout, this, &BalloonHint::showNow);
    // Without tracking, moves arrive only while a mouse button is held, so they could not restart
    // the pause.
    area->setMouseTracking(true);
    area->installEventFilter(this);
    if (source != area)
        source->installEventFilter(this);
}

bool BalloonHint::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == source_ && watched != area_ && event->type() == QEvent::ToolTip)
        return true; // only the resting place shows the text
    if (watched == area_) {
        switch (event->type()) {
        case QEvent::ToolTip: return true; // the pause is ours, not the system's
        case QEvent::Enter:
        case QEvent::MouseMove:
            if (!QToolTip::isVisible())
                timer_.start();
            break;
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            timer_.stop();
            QToolTip::hideText();
            break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void BalloonHint::showNow()
{
    // A widget destroyed during the pause reads as null here, because both are held in QPointer.
    if (!source_ || !area_ || !area_->underMouse())
        return;
    QString text = source_->toolTip();
    if (text.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(QCursor::pos(), text, area_);
}

} // namespace vx
