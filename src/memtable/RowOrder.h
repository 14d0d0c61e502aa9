#pragma once
// Puts the rows of a store in the order of a field list: text by the byte
// order of its UTF-8 (that is, by code point), integers numerically with null
// first; rows with equal keys keep the order in which they were added.
#include "memtable/MemTable.h"
#include "memtable/RowStore.h"
#include <vector>

namespace vx {

class RowOrder {
public:
    RowOrder(const RowStore& store, const std::vector<FieldDef>& defs, std::vector<int> fields);

    // Every row of the store, in order.
    std::vector<RowId> sorted() const;
    // The given rows, listed in the order they were added, in order.
    std::vector<RowId> sorted(std::vector<RowId> subset) const;
    // True when row a comes before row b.
    bool before(RowId a, RowId b) const;

private:
    int compareField(int field, RowId a, RowId b) const;

    const RowStore& store_;
    const std::vector<FieldDef>& defs_;
    std::vector<int> fields_;
};

} // namespace vx
