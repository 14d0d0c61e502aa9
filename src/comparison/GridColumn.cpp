/*
 * Lists file 1's six columns before file 2's, each heading being the field name itself; only the
 * four amounts get a fixed width.
 */
#include "comparison/GridColumn.h"

namespace vx {

std::vector<GridColumn> slotGridColumns()
{
    std::vector<GridColumn> out;
    for (const char* n : {"1", "2"}) {
        // A std::string, so that + joins it to the literals below.
        const std::string slot(n);
        out.push_back({"NATINICIAL" + slot, QString::fromStdString("NATINICIAL" + slot), 0});
        for (const char* value : {"SALDOINICIAL", "CREDITO", "DEBITO", "SALDOFINAL"})
            out.push_back({value + slot, QString::fromStdString(value + slot), 121});
        out.push_back({"NATFINAL" + slot, QString::fromStdString("NATFINAL" + slot), 0});
    }
    return out;
}

} // namespace vx
