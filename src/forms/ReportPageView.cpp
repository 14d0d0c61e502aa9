/*
 * Lays out equal-sized pages in one tall column and turns the scroll position into the pages to
 * draw. Page size follows from paper, zoom and screen resolution, and the scroll ranges follow
 * from page size, so a new report or zoom first drops the kept pictures and then recomputes the
 * ranges. Painting asks pageImage for each page in sight, which takes it from the cache or calls
 * the report's painter. Scrolling and showPage share lastReportedPage_, so a page change is
 * signalled once.
 */
#include "forms/ReportPageView.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vx {

namespace {
constexpr int kGap = 16;          // pixels around and between the pages
constexpr size_t kKeptPages = 6;  // pictures of pages kept for scrolling back
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 4.0;
constexpr double kMmPerInch = 25.4;
} // namespace

ReportPageView::ReportPageView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("ReportPageView"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    // paintEvent covers the whole viewport with grey, so Qt need not erase it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReportPageView::setReport(int pageCount, const QSizeF& paperMm, double marginMm, PagePainter painter)
{
    pageCount_ = std::max(pageCount, 0);
    paperMm_ = paperMm;
    marginMm_ = marginMm;
    painter_ = std::move(painter);
    forgetPages();
    updateScrollBars();
    showPage(0);
}

int ReportPageView::dpi() const
{
    // At 96 logical dpi and zoom 0.8 this is 76.8, rounded to 77; A4 landscape then measures 900 x
    // 637 pixels and pageStep() is 653.
    return std::max(8, int(std::lround(logicalDpiX() * zoom_)));
}

QSize ReportPageView::pagePixels() const
{
    const double d = dpi();
    return QSize(int(std::lround(paperMm_.width() * d / kMmPerInch)),
                 int(std::lround(paperMm_.height() * d / kMmPerInch)));
}

int ReportPageView::pageStep() const
{
    return pagePixels().height() + kGap;
}

int ReportPageView::contentWidth() const
{
    return pagePixels().width() + 2 * kGap;
}

int ReportPageView::currentPage() const
{
    if (pageCount_ == 0)
        return 0;
    // The page whose top half is still in sight at the top of the view.
    const int y = verticalScrollBar()->value() + pagePixels().height() / 2;
    return std::clamp(y / pageStep(), 0, pageCount_ - 1);
}

void ReportPageView::showPage(int page)
{
    page = std::clamp(page, 0, std::max(pageCount_ - 1, 0));
    verticalScrollBar()->setValue(page * pageStep());
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    viewport()->update();
    // When the bar moves, setValue has already reported the page through scrollContentsBy. This
    // covers a bar that stays put, as when the first report opens at the top.
    const int now = currentPage();
    if (now != lastReportedPage_) {
        lastReportedPage_ = now;
        emit currentPageChanged(now);
    }
}

double ReportPageView::fitWidthZoom() const
{
    // A 297 mm page at 96 dpi is about 1122.5 pixels wide at zoom 1. A viewport of 1154 leaves
    // 1122 between the gaps, so the result is just under 1.
    const double pageAtOne = paperMm_.width() * logicalDpiX() / kMmPerInch;
    const double room = viewport()->width() - 2 * kGap;
    if (pageAtOne <= 0 || room <= 0)
        return zoom_;
    return std::clamp(room / pageAtOne, kMinZoom, kMaxZoom);
}

void ReportPageView::setZoom(double zoom)
{
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (std::abs(zoom - zoom_) < 1e-6)
        return;
    // The page in sight stays in sight, at the same share of its height.
    const int step = pageStep();
    // Both parts are measured with the old step, before zoom_ changes. At step 1000, value 2500 is
    // page 2 and share 0.5; at a new step of 1250 it becomes 2500 + 625 = 3125.
    const int value = verticalScrollBar()->value();
    const int page = step > 0 ? value / step : 0;
    const double within = step > 0 ? double(value % step) / step : 0;
    zoom_ = zoom;
    forgetPages();
    // The range has to follow the new zoom before the value is set, or setValue would clamp to the
    // old range.
    updateScrollBars();
    verticalScrollBar()->setValue(page * pageStep() + int(within * pageStep()));
    viewport()->update();
}

// Blank pages shown during a hold never enter the cache, so the repaint on release paints them
// properly.
void ReportPageView::holdPainting(bool hold)
{
    held_ = hold;
    blank_ = QImage();
    if (!hold)
        viewport()->update();
}

void ReportPageView::forgetPages()
{
    cache_.clear();
    cache_.shrink_to_fit();
}

void ReportPageView::updateScrollBars()
{
    const QSize view = viewport()->size();
    const long long height = (long long)pageCount_ * pageStep() + kGap;
    // A scroll bar counts in int: far beyond any report's height in pixels.
    const int vMax = int(std::clamp<long long>(height - view.height(), 0, INT32_MAX));
    verticalScrollBar()->setRange(0, vMax);
    verticalScrollBar()->setPageStep(std::max(view.height(), 1));
    verticalScrollBar()->setSingleStep(std::max(pageStep() / 20, 1));
    horizontalScrollBar()->setRange(0, std::max(contentWidth() - view.width(), 0));
    horizontalScrollBar()->setPageStep(std::max(view.width(), 1));
    horizontalScrollBar()->setSingleStep(std::max(contentWidth() / 20, 1));
}

const QImage& ReportPageView::pageImage(int page)
{
    // A hit moves to the front, which leaves the page longest unused at the back, the one dropped
    // below. Use the returned reference before the next call, which may drop or replace the
    // picture.
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
        if (it->first == page) {
            if (it != cache_.begin()) {
                auto kept = std::move(*it);
                cache_.erase(it);
                cache_.push_front(std::move(kept));
            }
            return cache_.front().second;
        }
    }
    QImage image(pagePixels(), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (held_) {
        blank_ = std::move(image);
        return blank_;
    }
    const int d = dpi();
    // Gives the picture the page's resolution, so that fonts sized in points come out at the
    // page's scale.
    const int dotsPerMeter = int(std::lround(d / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    if (painter_) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        const double margin = marginMm_ * d / kMmPerInch;
        p.translate(margin, margin);
        painter_(p, page);
    }
    cache_.emplace_front(page, std::move(image));
    while (cache_.size() > kKeptPages)
        cache_.pop_back();
    return cache_.front().second;
}

void ReportPageView::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const QRect area = viewport()->rect();
    p.fillRect(area, QColor(128, 128, 128));
    if (pageCount_ == 0)
        return;
    const QSize size = pagePixels();
    const int step = pageStep();
    const int top = verticalScrollBar()->value();
    const int left = (area.width() > contentWidth() ? (area.width() - size.width()) / 2 : kGap)
                     - horizontalScrollBar()->value();
    // Page n covers kGap + n * step up to (n + 1) * step. At step 653 and top 660 this starts with
    // page 0, whose shadow lies in the gap, and page 1 is drawn at y = 9.
    for (int page = std::max(top - kGap, 0) / step; page < pageCount_; ++page) {
        const long long y = kGap + (long long)page * step - top;
        if (y >= area.height())
            break;
        const QRect box(left, int(y), size.width(), size.height());
        p.fillRect(box.translated(3, 3), QColor(64, 64, 64));
        p.drawImage(box.topLeft(), pageImage(page));
    }
}

void ReportPageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void ReportPageView::scrollContentsBy(int, int)
{
    viewport()->update();
    const int page = currentPage();
    if (page != lastReportedPage_) {
        lastReportedPage_ = page;
        emit currentPageChanged(page);
    }
}

void ReportPageView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Home: showPage(0); return;
    // With no pages this asks for -1, which showPage clamps to 0.
    case Qt::Key_End: showPage(pageCount_ - 1); return;
    default: QAbstractScrollArea::keyPressEvent(event);
    }
}

} // namespace vx
