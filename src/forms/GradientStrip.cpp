/*
 * Fills the widget with a gradient between two fixed colours and draws the caption over it in the
 * widget's own font.
 */
#include "forms/GradientStrip.h"

#include <QLinearGradient>
#include <QPainter>

namespace vx {

GradientStrip::GradientStrip(const QString& caption, const QFont& captionFont, QWidget* parent)
    : QWidget(parent)
    , caption_(caption)
{
    setFont(captionFont);
    setAccessibleName(caption);
}

void GradientStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Spans the present height, so both end colours show whatever size the strip is given.
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, top_);
    g.setColorAt(1, bottom_);
    p.fillRect(rect(), g);
    if (caption_.isEmpty())
        return;
    p.setPen(Qt::white);
    p.setFont(font());
    p.drawText(rect().adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, caption_);
}

} // namespace vx
