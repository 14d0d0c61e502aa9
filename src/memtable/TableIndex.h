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
    // A slot holds the row and the lower half of its key's hash, which is
    // enough to place it (tables stay far below 2^32 slots); rows found by a
    // hash are compared by their values.
    struct Slot {
        uint32_t check = 0;
        uint32_t row = kEmpty;
        bool used() const { return row < kRemoved; }
    };
    static constexpr uint32_t kEmpty = 0xFFFFFFFF;
    static constexpr uint32_t kRemoved = 0xFFFFFFFE;
    static uint32_t checkOf(uint64_t hash) { return static_cast<uint32_t>(hash); }
    void insert(uint64_t hash, RowId row);
    void grow();

    std::vector<int> fields_;
    std::vector<Slot> slots_; // size is a power of two
    std::size_t used_ = 0;    // used and removed slots
};

} // namespace vx
