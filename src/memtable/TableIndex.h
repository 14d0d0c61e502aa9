#pragma once
// A hash index over a list of fields, for locating rows by exact values of
// those fields in constant time on average. Several rows may share a key.
#include "memtable/RowStore.h"
#include <cstdint>
#include <string_view>
#include <unordered_map>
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
    std::vector<RowId> find(const RowStore& store, const std::vector<std::string_view>& values) const;

private:
    std::vector<int> fields_;
    std::unordered_multimap<uint64_t, RowId> map_;
};

} // namespace vx
