/*
 * Looks up one slot's comparison columns once, at construction, so that copying a row sets values
 * by index.
 */
#include "comparison/SlotColumns.h"
#include "memtable/MemTable.h"

namespace vx {

SlotColumns::SlotColumns(MemTable& comparison, const std::string& suffix)
    : to_(comparison)
{
    // Suffix "2" turns base CREDITO into CREDITO2.
    for (const ValueColumn& c : ValueColumns::all())
        columns_[c.id] = comparison.field(std::string(c.base) + suffix);
}

void SlotColumns::copy(const std::array<std::string_view, ValueColumn::Count>& values) const
{
    for (const ValueColumn& c : ValueColumns::all())
        to_.setValue(columns_[c.id], values[c.id]);
}

} // namespace vx
