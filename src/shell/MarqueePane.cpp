#include "shell/MarqueePane.h"
#include <QPainter>

namespace vx {

MarqueePane::MarqueePane(const QString& text, QWidget* parent)
    : QWidget(parent)
    , text_(text)
{
    connect(&timer_, &QTimer::timeout, this, &MarqueePane::step);
    timer_.start(60);
}

void MarqueePane::step()
{
    int textWidth = fontMetrics().horizontalAdvance(text_);
    if (offset_ == 0 && !started_) {
        // Start with the text in full view rather than off the right edge.
        started_ = true;
        offset_ = (width() + textWidth) / 2;
    }
    // Enter at the right edge, leave at the left, start again.
    offset_ = offset_ + 1 > width() + textWidth ? 0 : offset_ + 1;
    update();
}

void MarqueePane::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    int x = width() - offset_;
    p.drawText(QRect(x, 0, fontMetrics().horizontalAdvance(text_) + 2, height()), Qt::AlignLeft | Qt::AlignVCenter,
               text_);
}

} // namespace vx
