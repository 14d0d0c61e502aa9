#pragma once
// One column of a comparison window's grid: the table field it shows, its
// heading and its width in pixels (0: the grid's default). The windows, the
// spreadsheet export and the command line all use the same list.
#include <QString>
#include <string>
#include <vector>

namespace vx {

struct GridColumn {
    std::string field;
    QString title;
    int width = 0;
};

// The value columns of files 1 and 2 as both grids show them, in order:
// NATINICIALn, SALDOINICIALn, CREDITOn, DEBITOn, SALDOFINALn, NATFINALn.
std::vector<GridColumn> slotGridColumns();

} // namespace vx
