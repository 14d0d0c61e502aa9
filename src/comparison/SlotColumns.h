#pragma once
// The value columns of one file slot: each per-file field into the comparison
// column of the slot (MOVIMENTOCREDITO -> CREDITOn, ...), as ValueColumns
// pairs them. Both windows fill their slots this way.
#include "comparison/ValueColumns.h"
#include <array>
#include <string>

namespace vx {

class MemTable;

class SlotColumns {
public:
    SlotColumns(MemTable& perFile, MemTable& comparison, const std::string& suffix);
    // Copies the values of the per-file table's current row into the
    // comparison table's row being edited or appended.
    void copy() const;

private:
    MemTable& from_;
    MemTable& to_;
    std::array<std::pair<int, int>, ValueColumn::Count> columns_{};
};

} // namespace vx
