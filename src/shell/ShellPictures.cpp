/*
 * Draws the program's pictures at run time with QPainter, so no image files are needed. Each
 * function fills a new pixmap, paints from back to front and returns the result by value, keeping
 * no state between calls. Two helpers supply the clear background and the folded sheet that both
 * the banner and the comparison icon use.
 */
#include "shell/ShellPictures.h"
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace vx {

namespace {

QPixmap transparentPixmap(int width, int height)
{
    QPixmap p(width, height);
    // A new pixmap has undefined content, so it must be filled before anything is drawn on it.
    p.fill(Qt::transparent);
    return p;
}

// A sheet of paper with its corner folded, at (x, y), w x h.
void drawSheet(QPainter& p, qreal x, qreal y, qreal w, qreal h, const QColor& fill)
{
    QPainterPath path;
    // The outline cuts the top right corner by `fold`, and the darker triangle drawn afterwards
    // fills in the turned-down part.
    qreal fold = w / 3.5;
    path.moveTo(x, y);
    path.lineTo(x + w - fold, y);
    path.lineTo(x + w, y + fold);
    path.lineTo(x + w, y + h);
    path.lineTo(x, y + h);
    path.closeSubpath();
    p.setPen(QPen(QColor(40, 60, 60), 1.2));
    p.setBrush(fill);
    p.drawPath(path);
    p.setBrush(fill.darker(115));
    QPainterPath corner;
    corner.moveTo(x + w - fold, y);
    corner.lineTo(x + w - fold, y + fold);
    corner.lineTo(x + w, y + fold);
    corner.closeSubpath();
    p.drawPath(corner);
    p.setPen(QPen(QColor(90, 110, 110), 1));
    // Text lines start 3 below the fold and stop 2 short of the bottom edge. A 17 x 23 sheet at y
    // = 2 folds at about 4.9 and gets four lines, at about 9.9, 13.4, 16.9 and 20.4.
    for (qreal ly = y + fold + 3; ly < y + h - 2; ly += 3.5)
        p.drawLine(QPointF(x + 2.5, ly), QPointF(x + w - 2.5, ly));
}

} // namespace

QPixmap ShellPictures::banner(int width, int height)
{
    QPixmap pix(width, height);
    pix.fill(Qt::black);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // Two overlapping sheets: the program compares two files.
    int sheet = height - 20;
    // With a height of 60, `sheet` is 40: the first sheet spans x 14 to 42.8 and the second 32 to
    // 60.8, so they overlap by 10.8. The text then starts at 24 + 48 = 72, clear of both. The
    // height must be above 20 for the sheets to have a size.
    drawSheet(p, 14, 8, sheet * 0.72, sheet, QColor(230, 240, 240));
    drawSheet(p, 14 + sheet * 0.45, 12, sheet * 0.72, sheet, moneyGreen());
    QFont title(QStringLiteral("Sans Serif"));
    title.setBold(true);
    title.setPixelSize(height * 2 / 5);
    p.setFont(title);
    p.setPen(Qt::white);
    int textX = 24 + int(sheet * 1.2);
    // This box ends at height / 2 + 8, exactly where the subtitle's box begins. Bottom and top
    // alignment pull the two texts together at that line.
    p.drawText(QRect(textX, 4, width - textX, height / 2 + 4), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("Verixan"));
    QFont sub(QStringLiteral("Sans Serif"));
    sub.setPixelSize(height / 5);
    p.setFont(sub);
    p.setPen(moneyGreen());
    p.drawText(QRect(textX, height / 2 + 8, width - textX, height / 2 - 8), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Comparação de arquivos XML do AUDESP"));
    return pix;
}

QPixmap ShellPictures::emblem(int size)
{
    QPixmap pix = transparentPixmap(size, size);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(moneyGreen(), 2));
    p.setBrush(teal());
    // The pen is centred on the outline and reaches 1 pixel beyond it; the inset of 2 keeps the
    // ring from being clipped.
    p.drawEllipse(QRectF(2, 2, size - 4, size - 4));
    // A check mark: the files agree.
    QPainterPath check;
    // The points are fractions of the size, so the mark scales with the disc: at 50 they are (14,
    // 26), (22, 34) and (37, 17).
    check.moveTo(size * 0.28, size * 0.52);
    check.lineTo(size * 0.44, size * 0.68);
    check.lineTo(size * 0.74, size * 0.34);
    p.setPen(QPen(Qt::white, size / 9.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(check);
    return pix;
}

QIcon ShellPictures::exitGlyph()
{
    const int size = 36;
    QPixmap pix = transparentPixmap(size, size);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree, counter-clockwise from three o'clock. Starting at 120
    // and sweeping 300 degrees leaves a 60 degree gap centred on the top, where the upright stroke
    // goes.
    p.drawArc(QRectF(5, 6, size - 10, size - 10), 120 * 16, 300 * 16);
    p.drawLine(QPointF(size / 2.0, 3), QPointF(size / 2.0, size / 2.0));
    return QIcon(pix);
}

// Index 0 gives the comparison icon; any other index gives the question mark.
QIcon ShellPictures::toolbarImage(int index)
{
    QPixmap pix = transparentPixmap(32, 32);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    if (index == 0) {
        drawSheet(p, 2, 2, 17, 23, QColor(245, 250, 250));
        drawSheet(p, 12, 7, 17, 23, moneyGreen());
        // A red mark on the second sheet: a difference found.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 30));
        p.drawEllipse(QRectF(20, 20, 9, 9));
    } else {
        p.setPen(QPen(teal().darker(130), 1.5));
        p.setBrush(teal());
        p.drawEllipse(QRectF(2, 2, 28, 28));
        QFont f(QStringLiteral("Sans Serif"));
        f.setBold(true);
        f.setPixelSize(21);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(2, 2, 28, 28), Qt::AlignCenter, QStringLiteral("?"));
    }
    return QIcon(pix);
}

QPixmap ShellPictures::waitPicture(int width, int height)
{
    QPixmap pix = transparentPixmap(width, height);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // For a 100 x 100 picture the glass is 55 x 80 with its corner at (22.5, 10), which leaves
    // room for the bars that stick out 3 on either side.
    qreal w = width * 0.55, h = height * 0.8;
    qreal x = (width - w) / 2, y = (height - h) / 2;
    p.setPen(QPen(QColor(40, 60, 60), 2));
    p.setBrush(QColor(120, 80, 40));
    p.drawRect(QRectF(x - 3, y - 4, w + 6, 5));
    p.drawRect(QRectF(x - 3, y + h - 1, w + 6, 5));
    QPainterPath glass;
    // The outline runs clockwise from the top left. The right side narrows to 0.55 of the width
    // and the left to 0.45, so the neck is a tenth of the width: 5.5 when `w` is 55.
    glass.moveTo(x, y);
    glass.lineTo(x + w, y);
    glass.cubicTo(x + w, y + h * 0.35, x + w * 0.55, y + h * 0.45, x + w * 0.55, y + h / 2);
    glass.cubicTo(x + w * 0.55, y + h * 0.55, x + w, y + h * 0.65, x + w, y + h);
    glass.lineTo(x, y + h);
    glass.cubicTo(x, y + h * 0.65, x + w * 0.45, y + h * 0.55, x + w * 0.45, y + h / 2);
    glass.cubicTo(x + w * 0.45, y + h * 0.45, x, y + h * 0.35, x, y);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawPath(glass);
    // Sand: a little left on top, a heap at the bottom.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 170, 60));
    p.drawEllipse(QRectF(x + w * 0.3, y + h * 0.18, w * 0.4, h * 0.12));
    QPainterPath heap;
    heap.moveTo(x + w * 0.1, y + h - 2);
    // A quadratic curve rises only halfway to its control point: with `y` 10 and `h` 80 the base
    // is at 88, the control point at 59.6 and the heap's top at 73.8.
    heap.quadTo(x + w / 2, y + h * 0.62, x + w * 0.9, y + h - 2);
    heap.closeSubpath();
    p.drawPath(heap);
    return pix;
}

} // namespace vx
