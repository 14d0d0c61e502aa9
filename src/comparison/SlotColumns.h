#pragma once
// The six value columns of one file slot: per-file field -> comparison column
// with the slot's suffix (NATINICIAL -> NATINICIALn, MOVIMENTOCREDITO ->
// CREDITOn, ...). Both windows fill their slots this way.
#include <array>
#include <string>

namespace vx {

class MemTable;

class SlotColumns {
public:
    SlotColumns(MemTable& perFile, MemTable& comparison, const std::string& suffix);
    // Copies the six values of the per-file table's current row into the
    // comparison table's row being edited or appended.
    void copy() const;

private:
    MemTable& from_;
    MemTable& to_;
    std::array<std::pair<int, int>, 6> columns_{};
};

} // namespace vx
