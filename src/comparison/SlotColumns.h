#pragma once
// The value columns of one file slot: each value of a file's row into the
// comparison column of the slot (MOVIMENTOCREDITO -> CREDITOn, ...), as
// ValueColumns pairs them. Both windows fill their slots this way.
#include "comparison/ValueColumns.h"
#include <array>
#include <string>
#include <string_view>

namespace vx {

class MemTable;

class SlotColumns {
public:
    SlotColumns(MemTable& comparison, const std::string& suffix);
    // Copies a file row's values (by ValueColumn::Id) into the comparison
    // table's row being edited or appended.
    void copy(const std::array<std::string_view, ValueColumn::Count>& values) const;

private:
    MemTable& to_;
    std::array<int, ValueColumn::Count> columns_{};
};

} // namespace vx
