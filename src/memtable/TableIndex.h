#pragma once
// A hash index over a list of fields, for locating rows by exact values of
// those fields in constant time on average. Several rows may share a key.
// The index is one flat table (open addressing), which keeps a lookup to
// about one memory access even with half a million rows.
#include "memtable/RowStore.h"
#include <cstdint>
#include <string_view>
#include <vector>

namespace vx {

class TableIndex {
public:
    explicit TableIndex(std::vector<int> fields);

    const std::vector<int>& fields() const { return fields_; }
    bool covers(int field) const;

    // Indexes every row of the store.
    void build(const RowStore& store);
    void add(const RowStore& store, RowId row);
    void remove(RowId row, uint64_t oldKeyHash);

    uint64_t hashOf(const RowStore& store, RowId row) const;
    static uint64_t hashOf(const std::vector<std::string_view>& values);

    // Rows whose values equal `values` exactly (field by field).
    void find(const RowStore& store, const std::vector<std::string_view>& values, std::vector<RowId>& rows) const;

private:
    struct Slot {
        uint64_t hash = 0;
        uint32_t row = 0;
        uint32_t state = 0; // 0 empty, 1 used, 2 removed
    };
    void insert(uint64_t hash, RowId row);
    void grow();

    std::vector<int> fields_;
    std::vector<Slot> slots_; // size is a power of two
    std::size_t used_ = 0;    // used and removed slots
};

} // namespace vx
