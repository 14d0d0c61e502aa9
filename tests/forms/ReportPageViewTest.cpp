// The preview's pages are painted when they come into sight, and only a few
// of them are kept: a report of tens of thousands of pages must not be held
// whole in memory.
#include "forms/ReportPageView.h"
#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <set>

namespace {

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "test_forms";
    static char* argv[] = {name, nullptr};
    // Left to the process's end on purpose, as Qt needs.
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

TEST(ReportPageView, PaintsOnlyThePagesInSightAndKeepsAFew)
{
    ensureApplication();
    vx::ReportPageView view;
    view.resize(800, 600);
    std::multiset<int> painted;
    view.setReport(5000, QSizeF(297, 210), 6.35, [&](QPainter& p, int page) {
        painted.insert(page);
        p.drawText(QPointF(10, 10), QString::number(page + 1));
    });
    view.setZoom(0.8);
    view.show();
    view.viewport()->grab();

    // Opened at the top of page 1: only what is in sight is painted.
    EXPECT_EQ(view.currentPage(), 0);
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    ASSERT_FALSE(painted.empty());
    EXPECT_LE(*painted.rbegin(), 1);

    // Every page seen once: each painted once, few kept.
    int mostKept = 0;
    for (int page = 0; page < 200; ++page) {
        view.showPage(page);
        EXPECT_EQ(view.currentPage(), page);
        view.viewport()->grab();
        mostKept = std::max(mostKept, view.cachedPages());
    }
    EXPECT_GT(mostKept, 0);
    EXPECT_LE(mostKept, 6);
    for (int page = 0; page < 200; ++page)
        EXPECT_EQ(painted.count(page), 1u) << page;
    EXPECT_LE(*painted.rbegin(), 200);

    // The last page is reachable; a new zoom paints again what is in sight.
    view.showPage(4999);
    view.viewport()->grab();
    EXPECT_EQ(view.currentPage(), 4999);
    painted.clear();
    view.setZoom(1.5);
    view.viewport()->grab();
    EXPECT_EQ(painted.count(4999), 1u);
    EXPECT_LE(view.cachedPages(), 2);
}

// While the report is printed or written on a worker the view paints no
// page from it: the pages kept are shown, the others as blank paper that is
// not kept; let go, the pages in sight are painted.
TEST(ReportPageView, PaintsNothingFromTheReportWhileHeld)
{
    ensureApplication();
    vx::ReportPageView view;
    view.resize(800, 600);
    std::multiset<int> painted;
    view.setReport(50, QSizeF(297, 210), 6.35, [&](QPainter&, int page) { painted.insert(page); });
    view.setZoom(0.8);
    view.show();
    view.viewport()->grab();
    const std::size_t before = painted.size();
    ASSERT_GT(before, 0u);
    const int kept = view.cachedPages();

    view.holdPainting(true);
    view.showPage(30);
    view.viewport()->grab();
    view.showPage(0);
    view.viewport()->grab();
    EXPECT_EQ(painted.size(), before);
    EXPECT_EQ(view.cachedPages(), kept);

    view.holdPainting(false);
    view.showPage(30);
    view.viewport()->grab();
    EXPECT_EQ(painted.count(30), 1u);
}

} // namespace
