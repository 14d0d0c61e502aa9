#pragma once
// Draws the items of one band at a height of the page, converting the
// report's millimetres into the device's dots. Fonts keep their point sizes
// (the painter resolves them against the device's resolution).
#include <QPainter>

namespace vx {

struct ReportBand;
struct ReportItem;

class ReportBandPainter {
public:
    ReportBandPainter(QPainter& painter, double printableWidthMm);

    void paint(const ReportBand& band, double topMm);

private:
    double dots(double mm) const { return mm * dotsPerMm_; }
    QRectF dots(const QRectF& mm, double topMm) const;
    void paintText(const ReportItem& item, double topMm);
    void paintLine(const ReportItem& item, double topMm);

    QPainter& painter_;
    double dotsPerMm_;
    double printableWidthMm_;
};

} // namespace vx
