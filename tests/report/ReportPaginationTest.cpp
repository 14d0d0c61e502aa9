// Page breaks: groups kept together when they fit, a group header never left
// alone at the bottom of a page, oversized bands never loop.
#include "report/ReportPagination.h"
#include <gtest/gtest.h>

using vx::BandPlacement;
using vx::ReportPagination;
using Band = BandPlacement::Band;

namespace {

// Groups given as their sizes; row keys "G0", "G1", ...
std::function<QString(int)> groupsOfSizes(std::vector<int> sizes)
{
    std::vector<QString> keys;
    for (size_t g = 0; g < sizes.size(); ++g)
        for (int i = 0; i < sizes[g]; ++i)
            keys.push_back(QStringLiteral("G%1").arg(g));
    return [keys](int i) { return keys[size_t(i)]; };
}

int totalRows(const std::vector<int>& sizes)
{
    int n = 0;
    for (int s : sizes)
        n += s;
    return n;
}

} // namespace

TEST(ReportPagination, GroupsAreKeptTogetherAndHeadersNeverEndAPage)
{
    // Printable 100 mm: page header 20, footer 0; group header 10, detail 20.
    // Room for 80 mm of bands per page.
    ReportPagination::Heights h;
    h.printable = 100;
    h.pageHeader = 20;
    h.groupHeader = 10;
    h.detail = 20;

    struct Case {
        const char* name;
        std::vector<int> groups;
        std::vector<int> firstRowOfEachPage; // row of the first detail on each page
    };
    const Case cases[] = {
        // 10+20+20 = 50; next group 10+20+20 = 50 does not fit in 30 but fits a page.
        {"small groups move whole", {2, 2}, {0, 2}},
        // Group of 5 (110 mm) never fits: it starts where header+detail fit.
        {"long group starts on the current page", {1, 5}, {0, 3}},
        // After a 3-row group (70 mm) only 10 mm remain: exactly a header, no
        // detail, so the long group's header goes to the next page.
        {"header alone would end the page", {3, 5}, {0, 3, 6}},
        {"one row per group", {1, 1, 1, 1}, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pages = ReportPagination::paginate(h, totalRows(c.groups), groupsOfSizes(c.groups));
        std::vector<int> firsts;
        for (const auto& page : pages) {
            ASSERT_FALSE(page.bands.empty());
            EXPECT_EQ(page.bands.front().band, Band::PageHeader);
            EXPECT_NE(page.bands.back().band, Band::GroupHeader) << "a group header ends a page";
            for (const auto& b : page.bands) {
                if (b.band == Band::Detail) {
                    firsts.push_back(b.row);
                    break;
                }
            }
            for (const auto& b : page.bands) {
                const double height = b.band == Band::PageHeader ? 20 : b.band == Band::GroupHeader ? 10 : 20;
                EXPECT_LE(b.topMm + height, h.printable + 1e-9);
            }
        }
        EXPECT_EQ(firsts, c.firstRowOfEachPage);
    }
}

TEST(ReportPagination, FootersEmptyReportsAndOversizedBands)
{
    ReportPagination::Heights h;
    h.printable = 100;
    h.pageHeader = 10;
    h.pageFooter = 5;
    h.detail = 40;

    // No rows: one page with its header and footer.
    auto pages = ReportPagination::paginate(h, 0, {});
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].bands.size(), 2u);
    EXPECT_EQ(pages[0].bands[1].band, Band::PageFooter);
    EXPECT_DOUBLE_EQ(pages[0].bands[1].topMm, 95);

    // 85 mm of room: two details per page, the footer's room kept free.
    pages = ReportPagination::paginate(h, 5, {});
    EXPECT_EQ(pages.size(), 3u);

    // A detail taller than the page is placed once per page, without looping.
    h.detail = 500;
    pages = ReportPagination::paginate(h, 3, {});
    EXPECT_EQ(pages.size(), 3u);
}

TEST(ReportPagination, SummaryEndsTheReportOnAPageOfItsOwn)
{
    ReportPagination::Heights h;
    h.printable = 100;
    h.pageHeader = 10;
    h.pageFooter = 5;
    h.detail = 40;
    h.summary = 30;

    struct Case {
        const char* name;
        int rows;
        size_t pages; // the summary's page included
    };
    const Case cases[] = {
        {"no rows: the summary on the only page", 0, 1},
        {"one row", 1, 2},
        {"a full page of rows", 2, 2},
        {"rows over two pages", 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pages = ReportPagination::paginate(h, c.rows, {});
        ASSERT_EQ(pages.size(), c.pages);
        const auto& last = pages.back().bands;
        // Page header, summary below it, page footer; no row on that page.
        ASSERT_EQ(last.size(), 3u);
        EXPECT_EQ(last[0].band, Band::PageHeader);
        EXPECT_EQ(last[1].band, Band::Summary);
        EXPECT_DOUBLE_EQ(last[1].topMm, 10);
        EXPECT_EQ(last[2].band, Band::PageFooter);
        for (size_t p = 0; p + 1 < pages.size(); ++p)
            for (const auto& b : pages[p].bands)
                EXPECT_NE(b.band, Band::Summary);
    }
}
