#pragma once
// The pages of a report one below the other on a grey desk, as a preview
// shows them. Only the pages in sight are painted, when they come into
// sight; a few of them are kept as pictures so that scrolling back and forth
// does not paint them again, and the rest of the report is never held, so a
// report of any length opens at once and takes little memory.
#include <QAbstractScrollArea>
#include <QImage>
#include <QSizeF>
#include <deque>
#include <functional>
#include <utility>

namespace vx {

class ReportPageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Paints page `page` (0-based) with the painter's origin at the top-left
    // corner of the page's printable area; the painter's device has the
    // resolution the page is shown at.
    using PagePainter = std::function<void(QPainter& painter, int page)>;

    explicit ReportPageView(QWidget* parent = nullptr);

    // The report to show: its page count, paper size and margin in millimetres.
    void setReport(int pageCount, const QSizeF& paperMm, double marginMm, PagePainter painter);

    int pageCount() const { return pageCount_; }
    // The page at the top of the view (0-based).
    int currentPage() const;
    // Scrolls to the top of `page` (0-based; clamped).
    void showPage(int page);

    double zoom() const { return zoom_; }
    void setZoom(double zoom); // 1.0 = the paper's real size on the screen
    // The zoom at which a page fills the view's width.
    double fitWidthZoom() const;

    // Pages kept as pictures (for tests).
    int cachedPages() const { return int(cache_.size()); }

    // While the report is being printed or written on a worker, the pages
    // are not painted: those kept are shown, any other as blank paper (not
    // kept), until painting is let go again.
    void holdPainting(bool hold);
    bool paintingHeld() const { return held_; }

signals:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int dpi() const;        // the resolution pages are painted at
    QSize pagePixels() const;
    int pageStep() const;   // a page's height with the gap below it
    int contentWidth() const;
    const QImage& pageImage(int page);
    void updateScrollBars();
    void forgetPages();

    int pageCount_ = 0;
    QSizeF paperMm_{297, 210};
    double marginMm_ = 0;
    PagePainter painter_;
    double zoom_ = 1.0;
    int lastReportedPage_ = -1;
    bool held_ = false;
    QImage blank_; // a page shown while painting is held
    std::deque<std::pair<int, QImage>> cache_; // most recently painted first
};

} // namespace vx
