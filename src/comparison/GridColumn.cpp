/*
 * Turns the shared value-column list into grid columns, one full pass per file slot.
 */
#include "comparison/GridColumn.h"
#include "comparison/ValueColumns.h"

namespace vx {

std::vector<GridColumn> slotGridColumns()
{
    std::vector<GridColumn> out;
    for (int slot = 1; slot <= 2; ++slot) {
        for (const ValueColumn& c : ValueColumns::all()) {
            const std::string field = ValueColumns::field(c, slot);
            // The heading is the field name itself, so renaming a field changes both.
            out.push_back({field, QString::fromStdString(field), c.gridWidth, c.amount});
        }
    }
    return out;
}

} // namespace vx
