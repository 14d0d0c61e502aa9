#pragma once
// Which value columns of a comparison row differ between file 1 and file 2.
// The analysis marks a row at its first differing pair only; this names every
// pair that differs, with the same rule (exact text: case, blanks and number
// formats count, an empty column equals only an empty column), so that the
// grid and the printed analysis can show each difference of a marked row.
#include "comparison/ValueColumns.h"
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class MemTable;

class RowDifferences {
public:
    // Resolves the pairs of `table` for the slots "1" and "2". Fields the table
    // does not have are left out. Call again after the table's fields change.
    explicit RowDifferences(const MemTable& table);
    void resolve();

    // Whether the row shown at `viewIndex` is marked ("DF").
    bool marked(int viewIndex) const;
    // Whether the pair that `field` belongs to differs in the row shown at
    // `viewIndex`; false for a field that is not a value column.
    bool fieldDiffers(int viewIndex, int field) const;
    // The same for the table's current row (used while a report walks the rows).
    bool currentFieldDiffers(std::string_view fieldName) const;
    // The base names ("SALDOINICIAL", "DEBITO", ...) whose pair differs in the
    // row shown at `viewIndex`, in the analysis' order.
    std::vector<std::string> differingBases(int viewIndex) const;

private:
    const MemTable& table_;
    std::vector<int> partner_; // for each field, the field of the other file, -1 when none
    std::array<std::pair<int, int>, ValueColumn::Count> pairs_{}; // in the order compared
    int situacao_ = -1;
};

} // namespace vx
