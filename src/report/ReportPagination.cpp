#include "report/ReportPagination.h"

namespace vx {

namespace {

using Band = BandPlacement::Band;

class Paginator {
public:
    explicit Paginator(const ReportPagination::Heights& h)
        : h_(h)
    {
        startPage();
    }

    // Room for the bands of one page between header and footer.
    double pageRoom() const { return h_.printable - h_.pageHeader - h_.pageFooter; }
    bool fits(double height) const { return y_ + height <= bottom() + 1e-9; }
    bool pageHasBody() const { return body_; }

    void place(Band band, double height, int row)
    {
        if (height <= 0)
            return;
        pages_.back().bands.push_back({band, row, y_});
        y_ += height;
        body_ = true;
    }

    // Places a band, first starting a new page when it does not fit (unless
    // the page has nothing but its header yet).
    void placeBreaking(Band band, double height, int row)
    {
        if (height <= 0)
            return;
        if (!fits(height) && body_)
            newPage();
        place(band, height, row);
    }

    void newPage()
    {
        endPage();
        startPage();
    }

    std::vector<ReportPageLayout> finish()
    {
        endPage();
        return std::move(pages_);
    }

private:
    double bottom() const { return h_.printable - h_.pageFooter; }

    void startPage()
    {
        pages_.emplace_back();
        y_ = 0;
        body_ = false;
        if (h_.pageHeader > 0) {
            pages_.back().bands.push_back({Band::PageHeader, -1, 0});
            y_ = h_.pageHeader;
        }
    }

    void endPage()
    {
        if (h_.pageFooter > 0)
            pages_.back().bands.push_back({Band::PageFooter, -1, bottom()});
    }

    const ReportPagination::Heights& h_;
    std::vector<ReportPageLayout> pages_;
    double y_ = 0;
    bool body_ = false;
};

} // namespace

std::vector<ReportPageLayout> ReportPagination::paginate(const Heights& h, int rowCount,
                                                         const std::function<QString(int)>& groupOf)
{
    Paginator p(h);
    if (rowCount <= 0)
        return p.finish();

    if (!groupOf) {
        for (int i = 0; i < rowCount; ++i)
            p.placeBreaking(Band::Detail, h.detail, i);
        return p.finish();
    }

    // Group boundaries first: a group is kept whole on a page when it fits.
    std::vector<int> starts;
    QString previous;
    for (int i = 0; i < rowCount; ++i) {
        QString key = groupOf(i);
        if (i == 0 || key != previous)
            starts.push_back(i);
        previous = std::move(key);
    }
    starts.push_back(rowCount);

    for (size_t g = 0; g + 1 < starts.size(); ++g) {
        const int first = starts[g];
        const int last = starts[g + 1] - 1;
        const double whole = h.groupHeader + h.detail * (last - first + 1) + h.groupFooter;
        const double opening = h.groupHeader + h.detail;
        if (p.pageHasBody()) {
            if (whole <= p.pageRoom() + 1e-9) {
                if (!p.fits(whole))
                    p.newPage();
            } else if (!p.fits(opening)) {
                p.newPage();
            }
        }
        p.place(Band::GroupHeader, h.groupHeader, first);
        for (int i = first; i <= last; ++i)
            p.placeBreaking(Band::Detail, h.detail, i);
        p.placeBreaking(Band::GroupFooter, h.groupFooter, last);
    }
    return p.finish();
}

} // namespace vx
