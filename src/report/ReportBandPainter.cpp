/*
 * Turns the items of a band into painter calls, in the order the band lists them, so later items
 * cover earlier ones. Positions are kept in millimetres relative to the band and become dots only
 * when drawn. Values, images and emphasis given as functions are called at that moment, so the
 * data source must already stand on the right row.
 */
#include "report/ReportBandPainter.h"
#include "report/ReportEngine.h"
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPen>

namespace vx {

ReportBandPainter::ReportBandPainter(QPainter& painter, double printableWidthMm)
    : painter_(painter)
    , dotsPerMm_(painter.device()->logicalDpiX() / 25.4)
    , printableWidthMm_(printableWidthMm)
{}

QRectF ReportBandPainter::dots(const QRectF& mm, double topMm) const
{
    // Only the top is shifted: an item 3 mm down in a band placed at 20 mm is drawn at 23 mm.
    return QRectF(dots(mm.left()), dots(topMm + mm.top()), dots(mm.width()), dots(mm.height()));
}

void ReportBandPainter::paint(const ReportBand& band, double topMm)
{
    for (const ReportItem& item : band.items) {
        switch (item.kind) {
        case ReportItem::Kind::Text: paintText(item, topMm); break;
        case ReportItem::Kind::Rect: painter_.fillRect(dots(item.mm, topMm), item.color); break;
        case ReportItem::Kind::Line: paintLine(item, topMm); break;
        case ReportItem::Kind::Image:
            if (item.image) {
                const QImage image = item.image();
                // Stretched into the box: the aspect ratio is not kept.
                if (!image.isNull())
                    painter_.drawImage(dots(item.mm, topMm), image);
            }
            break;
        }
    }
}

void ReportBandPainter::paintText(const ReportItem& item, double topMm)
{
    // A value function takes precedence over the fixed text, even when it returns nothing.
    const QString text = item.value ? item.value() : item.text;
    if (text.isEmpty())
        return;
    QFont font = item.font;
    QColor color = item.color;
    if (item.emphasis && item.emphasis()) {
        font.setBold(true);
        color = item.emphasisColor;
    }
    painter_.setFont(font);
    painter_.setPen(color);
    const QFontMetricsF metrics(font, painter_.device());
    QRectF box = dots(item.mm, topMm);
    // A box without height gets one line of the chosen font, so this must follow the bold setting.
    if (box.height() <= 0)
        box.setHeight(metrics.height());
    const int flags = int(item.align) | Qt::TextSingleLine;
    if (box.width() <= 0) {
        // No width given: the text takes the room it needs.
        box.setWidth(metrics.horizontalAdvance(text));
        painter_.drawText(box, flags | Qt::TextDontClip, text);
        return;
    }
    if (metrics.horizontalAdvance(text) <= box.width()) {
        painter_.drawText(box, flags | Qt::TextDontClip, text);
        return;
    }
    // Text wider than its box is cut at the box's edges, as on the screen.
    painter_.save();
    // Three box heights tall, so that only the sides cut: a box from 100 to 140 is clipped from 60
    // to 180. The restore below keeps the clip off later items.
    painter_.setClipRect(QRectF(box.left(), box.top() - box.height(), box.width(), box.height() * 3));
    painter_.drawText(box, flags | Qt::TextDontClip, text);
    painter_.restore();
}

void ReportBandPainter::paintLine(const ReportItem& item, double topMm)
{
    QPen pen(item.color);
    // Points are 1/72 inch: 0.5 pt at 600 dots per inch is about 4.2 dots.
    pen.setWidthF(item.lineWidthPt * painter_.device()->logicalDpiX() / 72.0);
    painter_.setPen(pen);
    const double y = dots(topMm + item.mm.top());
    const double x1 = dots(item.mm.left());
    // A full-width line still starts at the item's left; only its end moves to the printable edge.
    const double x2 = item.fullWidth ? dots(printableWidthMm_) : dots(item.mm.left() + item.mm.width());
    painter_.drawLine(QPointF(x1, y), QPointF(x2, y));
}

} // namespace vx
