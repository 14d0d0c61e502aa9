#pragma once
// Where every band of a report goes: which page, at what height, for which
// row. The page breaks are worked out before anything is drawn, so that the
// page count is known while the first page is painted ("1 de 3"); what is
// kept is only where each page starts (a few bytes a page), and the bands of
// one page are laid out again when that page is painted, so a report of any
// length never holds its pages.
//
// Rules: each page starts with the page header and ends with the page footer
// (its height is kept free at the bottom). A group is moved whole to a new page
// when it does not fit in what is left of the current one but fits on a page of
// its own; a longer group starts on the current page only if its header and
// first detail fit there, so a group header never ends a page. A summary band,
// when there is one, ends the report on a page of its own. A band taller
// than a whole page is placed anyway (it runs over the bottom) rather than
// starting empty pages forever.
#include <QString>
#include <functional>
#include <vector>

namespace vx {

struct BandPlacement {
    enum class Band { PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, Summary };
    Band band;
    int row;      // row made current before the band's values are read (-1: none)
    double topMm; // from the top of the printable area
};

struct ReportPageLayout {
    std::vector<BandPlacement> bands;
};

// The page breaks of one report over one set of rows.
class ReportPageMap {
public:
    struct Heights {
        double pageHeader = 0, groupHeader = 0, detail = 0, groupFooter = 0, pageFooter = 0;
        double printable = 0; // height of the printable area of a page
        double summary = 0;   // the summary band after the rows, on a page of its own (0: none)
    };

    ReportPageMap() = default;
    // `groupStarts`: the first row of every group, ascending, the first one 0;
    // empty means no groups (no group bands).
    ReportPageMap(const Heights& h, int rowCount, std::vector<int> groupStarts);

    int pageCount() const { return int(starts_.size()); }
    // The bands of page `page` (0-based), laid out again from where it starts.
    ReportPageLayout page(int page) const;

    // Where a page begins in the walk over the report's bands: group `group`,
    // step 0 its header, 1..n its details, n+1 its footer.
    struct Cursor {
        int group = 0;
        int step = 0;
    };

private:
    class Walk;

    Heights h_;
    int rowCount_ = 0;
    bool grouped_ = false;
    std::vector<int> groupStarts_; // with rowCount_ at the end
    std::vector<Cursor> starts_;   // one per page
};

class ReportPagination {
public:
    using Heights = ReportPageMap::Heights;

    // `groupOf(i)` gives row i's group key; an empty function means no groups.
    // Only where the groups start is kept: the keys are read once, in order.
    static ReportPageMap map(const Heights& h, int rowCount, const std::function<QString(int)>& groupOf);

    // Every page laid out at once (small reports and tests).
    static std::vector<ReportPageLayout> paginate(const Heights& h, int rowCount,
                                                  const std::function<QString(int)>& groupOf);
};

} // namespace vx
