#include "forms/DesignedWidths.h"
#include <QFontMetricsF>
#include <QString>
#include <algorithm>
#include <cmath>

namespace vx {

double DesignedWidths::scale(const QFont& font)
{
    // Digits carry most of what the grids show (codes, amounts).
    const double digits = QFontMetricsF(font).horizontalAdvance(QStringLiteral("0123456789"));
    return std::max(1.0, digits / kDesignedDigitsWidth);
}

int DesignedWidths::scaled(int designedPixels, const QFont& font)
{
    if (designedPixels <= 0)
        return designedPixels;
    return int(std::ceil(designedPixels * scale(font)));
}

} // namespace vx
