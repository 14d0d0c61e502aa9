#include "report/ReportPagination.h"
#include <algorithm>

namespace vx {

namespace {
using Band = BandPlacement::Band;
constexpr double kSlackMm = 1e-9;
} // namespace

// Lays out one page from where it starts: the page header, then the bands of
// the walk until one must go to the next page (or the walk ends), then the
// page footer. Without an output it only finds where the next page starts.
class ReportPageMap::Walk {
public:
    Walk(const ReportPageMap& map, ReportPageLayout* out)
        : m_(map)
        , h_(map.h_)
        , out_(out)
    {}

    // Runs the page that starts at `c`; returns true and moves `c` to the
    // next page's start when bands are left for it.
    bool runPage(Cursor& c)
    {
        y_ = 0;
        body_ = false;
        if (h_.pageHeader > 0) {
            add(Band::PageHeader, -1);
            y_ = h_.pageHeader;
        }
        const bool more = runBody(c);
        if (h_.pageFooter > 0) {
            y_ = bottom();
            add(Band::PageFooter, -1);
        }
        return more;
    }

private:
    double bottom() const { return h_.printable - h_.pageFooter; }
    double pageRoom() const { return h_.printable - h_.pageHeader - h_.pageFooter; }
    bool fits(double height) const { return y_ + height <= bottom() + kSlackMm; }
    double groupHeaderHeight() const { return m_.grouped_ ? h_.groupHeader : 0; }
    double groupFooterHeight() const { return m_.grouped_ ? h_.groupFooter : 0; }

    void add(Band band, int row)
    {
        if (out_)
            out_->bands.push_back({band, row, y_});
    }

    void place(Band band, double height, int row)
    {
        if (height <= 0)
            return;
        add(band, row);
        y_ += height;
        body_ = true;
    }

    // Whether the band at the cursor goes on this page; places it if so.
    bool placeAt(const Cursor& c)
    {
        const int first = m_.groupStarts_[size_t(c.group)];
        const int rows = m_.groupStarts_[size_t(c.group) + 1] - first;
        if (c.step == 0) {
            // A group is kept whole on a page when it fits on one; a longer
            // group needs room for its header and first detail.
            if (body_ && m_.grouped_) {
                const double whole = groupHeaderHeight() + h_.detail * rows + groupFooterHeight();
                const double opening = groupHeaderHeight() + h_.detail;
                if (whole <= pageRoom() + kSlackMm ? !fits(whole) : !fits(opening))
                    return false;
            }
            place(Band::GroupHeader, groupHeaderHeight(), first);
            return true;
        }
        const bool detail = c.step <= rows;
        const double height = detail ? h_.detail : groupFooterHeight();
        if (height <= 0)
            return true;
        // A band that does not fit starts a new page, unless the page has
        // nothing but its header yet (an oversized band runs over the bottom).
        if (!fits(height) && body_)
            return false;
        if (detail)
            place(Band::Detail, height, first + c.step - 1);
        else
            place(Band::GroupFooter, height, first + rows - 1);
        return true;
    }

    bool runBody(Cursor& c)
    {
        const int groups = int(m_.groupStarts_.size()) - 1;
        while (c.group < groups) {
            if (!placeAt(c))
                return true;
            const int rows = m_.groupStarts_[size_t(c.group) + 1] - m_.groupStarts_[size_t(c.group)];
            if (++c.step > rows + 1) {
                ++c.group;
                c.step = 0;
            }
        }
        // The summary, when the report has one, takes a page of its own
        // after the rows.
        if (h_.summary > 0 && c.step == 0) {
            if (body_)
                return true;
            place(Band::Summary, h_.summary, -1);
            c.step = 1;
        }
        return false;
    }

    const ReportPageMap& m_;
    const Heights& h_;
    ReportPageLayout* out_;
    double y_ = 0;
    bool body_ = false;
};

ReportPageMap::ReportPageMap(const Heights& h, int rowCount, std::vector<int> groupStarts)
    : h_(h)
    , rowCount_(std::max(rowCount, 0))
    , grouped_(!groupStarts.empty())
    , groupStarts_(std::move(groupStarts))
{
    // Without groups the rows are one group without header or footer.
    if (!grouped_ && rowCount_ > 0)
        groupStarts_.push_back(0);
    groupStarts_.push_back(rowCount_);

    Walk walk(*this, nullptr);
    Cursor c;
    starts_.push_back(c);
    while (walk.runPage(c))
        starts_.push_back(c);
    starts_.shrink_to_fit();
}

ReportPageLayout ReportPageMap::page(int page) const
{
    ReportPageLayout out;
    if (page < 0 || page >= pageCount())
        return out;
    Walk walk(*this, &out);
    Cursor c = starts_[size_t(page)];
    walk.runPage(c);
    return out;
}

ReportPageMap ReportPagination::map(const Heights& h, int rowCount, const std::function<QString(int)>& groupOf)
{
    std::vector<int> starts;
    if (groupOf) {
        QString previous;
        for (int i = 0; i < rowCount; ++i) {
            QString key = groupOf(i);
            if (i == 0 || key != previous)
                starts.push_back(i);
            previous = std::move(key);
        }
    }
    return ReportPageMap(h, rowCount, std::move(starts));
}

std::vector<ReportPageLayout> ReportPagination::paginate(const Heights& h, int rowCount,
                                                         const std::function<QString(int)>& groupOf)
{
    const ReportPageMap pages = map(h, rowCount, groupOf);
    std::vector<ReportPageLayout> out;
    out.reserve(size_t(pages.pageCount()));
    for (int p = 0; p < pages.pageCount(); ++p)
        out.push_back(pages.page(p));
    return out;
}

} // namespace vx
