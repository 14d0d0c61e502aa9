#pragma once
// Where every band of a report goes: which page, at what height, for which
// row. Worked out before anything is drawn, so that the page count is known
// while the first page is painted ("1 de 3").
//
// Rules: each page starts with the page header and ends with the page footer
// (its height is kept free at the bottom). A group is moved whole to a new page
// when it does not fit in what is left of the current one but fits on a page of
// its own; a longer group starts on the current page only if its header and
// first detail fit there, so a group header never ends a page. A band taller
// than a whole page is placed anyway (it runs over the bottom) rather than
// starting empty pages forever.
#include <QString>
#include <functional>
#include <vector>

namespace vx {

struct ReportBand;

struct BandPlacement {
    enum class Band { PageHeader, GroupHeader, Detail, GroupFooter, PageFooter };
    Band band;
    int row;      // row made current before the band's values are read (-1: none)
    double topMm; // from the top of the printable area
};

struct ReportPageLayout {
    std::vector<BandPlacement> bands;
};

class ReportPagination {
public:
    struct Heights {
        double pageHeader = 0, groupHeader = 0, detail = 0, groupFooter = 0, pageFooter = 0;
        double printable = 0; // height of the printable area of a page
    };

    // `groupOf(i)` gives row i's group key; an empty function means no groups.
    static std::vector<ReportPageLayout> paginate(const Heights& h, int rowCount,
                                                  const std::function<QString(int)>& groupOf);
};

} // namespace vx
