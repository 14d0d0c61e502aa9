#pragma once
// One column of a comparison grid: the table field it shows, its title and
// its width in pixels (0: the grid's default width).
#include <QString>
#include <string>

namespace vx {

struct GridColumn {
    std::string field;
    QString title;
    int width = 0;
};

} // namespace vx
