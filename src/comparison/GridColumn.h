#pragma once
// One column of a comparison window's grid: the table field it shows, its
// heading, its width in pixels (0: the grid's default) and whether it holds
// an amount (shown the Brazilian way, exported as a number). The windows, the
// spreadsheet export and the command line all use the same list.
#include <QString>
#include <string>
#include <vector>

namespace vx {

struct GridColumn {
    std::string field;
    QString title;
    int width = 0;
    bool amount = false;
};

// The value columns of files 1 and 2 as both grids show them: those of file 1
// in the order of the table, then those of file 2.
std::vector<GridColumn> slotGridColumns();

} // namespace vx
