#include "comparison/SlotColumns.h"
#include "memtable/MemTable.h"

namespace vx {

SlotColumns::SlotColumns(MemTable& perFile, MemTable& comparison, const std::string& suffix)
    : from_(perFile)
    , to_(comparison)
{
    for (const ValueColumn& c : ValueColumns::all())
        columns_[c.id] = {perFile.field(c.element), comparison.field(std::string(c.base) + suffix)};
}

void SlotColumns::copy() const
{
    for (const auto& [from, to] : columns_)
        to_.setValue(to, from_.value(from));
}

} // namespace vx
