/*
 * Paints each picture with a function that works on a 32 by 32 grid, which the shared helper runs
 * once for each of four pixmap sizes and gathers into one icon. Shapes painted later cover earlier
 * ones, so the order of the drawing calls is part of each picture. A pen or brush stays in force
 * until the next one is set.
 */
#include "forms/ButtonIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace vx {

namespace {

// Draws at 32 x 32 logical units into a pixmap of the given size.
QIcon drawn(const std::function<void(QPainter&)>& draw)
{
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        QPixmap pm(size, size);
        // A new pixmap has undefined contents, so without this fill the area around the shapes
        // would show garbage.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // Positions and pen widths scale together: at size 16 the factor is 0.5 and the point (26,
        // 30) lands on (13, 15); at 48 it is 1.5 and the point lands on (39, 45).
        p.scale(size / 32.0, size / 32.0);
        draw(p);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

void documentShape(QPainter& p)
{
    QPainterPath page;
    // The outline cuts the top right corner from (19, 2) to (26, 9); the two lines drawn after it
    // close that cut into a folded corner.
    page.moveTo(6, 2);
    page.lineTo(19, 2);
    page.lineTo(26, 9);
    page.lineTo(26, 30);
    page.lineTo(6, 30);
    page.closeSubpath();
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.drawLine(QPointF(19, 2), QPointF(19, 9));
    p.drawLine(QPointF(19, 9), QPointF(26, 9));
    p.setPen(QPen(QColor(150, 150, 150), 1.2));
    for (int y = 13; y <= 25; y += 4)
        p.drawLine(QPointF(10, y), QPointF(20, y));
}

} // namespace

QIcon ButtonIcons::insert()
{
    return drawn([](QPainter& p) {
        documentShape(p);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 150, 60));
        // Centre 23 and radius 8 reach to 31, which keeps the disc inside the 32 units while it
        // covers the page's lower right corner.
        p.drawEllipse(QPointF(23, 23), 8, 8);
        p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(23, 18.5), QPointF(23, 27.5));
        p.drawLine(QPointF(18.5, 23), QPointF(27.5, 23));
    });
}

QIcon ButtonIcons::analyse()
{
    return drawn([](QPainter& p) {
        p.setPen(QPen(QColor(60, 60, 60), 4, Qt::SolidLine, Qt::RoundCap));
        // The handle goes first so that the lens, whose rim passes near (19.4, 19.4) on this
        // diagonal, covers its inner end.
        p.drawLine(QPointF(19, 19), QPointF(28, 28));
        p.setPen(QPen(QColor(50, 80, 140), 2.5));
        p.setBrush(QColor(200, 225, 250));
        p.drawEllipse(QPointF(13, 13), 9, 9);
    });
}

QIcon ButtonIcons::save()
{
    return drawn([](QPainter& p) {
        p.setPen(QPen(QColor(30, 50, 100), 1.5));
        p.setBrush(QColor(60, 100, 180));
        p.drawRoundedRect(QRectF(3, 3, 26, 26), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 3, 16, 10));
        p.setBrush(QColor(210, 210, 210));
        p.drawRect(QRectF(8, 18, 16, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 50, 100));
        p.drawRect(QRectF(18, 5, 3, 6));
    });
}

QIcon ButtonIcons::clear()
{
    return drawn([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 40, 40));
        p.drawEllipse(QPointF(16, 16), 13, 13);
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
        p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
    });
}

QIcon ButtonIcons::print()
{
    return drawn([](QPainter& p) {
        p.setPen(QPen(QColor(70, 70, 70), 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 3, 14, 9));
        p.setBrush(QColor(120, 120, 130));
        p.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2);
        p.setBrush(Qt::white);
        // Drawn after the body, this sheet overlaps it from 19 down to 23 and so seems to come out
        // of it.
        p.drawRect(QRectF(9, 19, 14, 10));
        p.setPen(QPen(QColor(150, 150, 150), 1));
        p.drawLine(QPointF(12, 23), QPointF(20, 23));
        p.drawLine(QPointF(12, 26), QPointF(20, 26));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(80, 200, 80));
        p.drawEllipse(QPointF(25, 15), 1.5, 1.5);
    });
}

QIcon ButtonIcons::browse()
{
    return drawn([](QPainter& p) {
        p.setPen(QPen(QColor(150, 110, 20), 1.5));
        p.setBrush(QColor(240, 200, 90));
        QPainterPath back;
        back.moveTo(3, 7);
        back.lineTo(12, 7);
        back.lineTo(14, 10);
        back.lineTo(27, 10);
        back.lineTo(27, 27);
        back.lineTo(3, 27);
        back.closeSubpath();
        p.drawPath(back);
        p.setBrush(QColor(250, 220, 120));
        // The front is painted over the back from 15 downwards, and its top edge runs out to 31 to
        // make the folder look open.
        QPainterPath front;
        front.moveTo(3, 27);
        front.lineTo(8, 15);
        front.lineTo(31, 15);
        front.lineTo(27, 27);
        front.closeSubpath();
        p.drawPath(front);
    });
}

} // namespace vx
