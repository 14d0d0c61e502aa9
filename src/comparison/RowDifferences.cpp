/*
 * Pairs each value column of file 1 with its namesake of file 2 and compares their texts in a row.
 * The constructor resolves field names to indexes once; the queries then read the table through
 * these indexes, so they hold only while the table keeps the same fields.
 */
#include "comparison/RowDifferences.h"
#include "memtable/MemTable.h"
#include <algorithm>

namespace vx {

RowDifferences::RowDifferences(const MemTable& table)
    : table_(table)
{
    resolve();
}

void RowDifferences::resolve()
{
    // Starts afresh, so that a second call leaves no partner from earlier fields.
    partner_.assign(std::size_t(std::max(table_.fieldCount(), 0)), -1);
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        const ValueColumn& column = *ValueColumns::compared()[i];
        int first = table_.fieldIndex(ValueColumns::field(column, 1));
        int second = table_.fieldIndex(ValueColumns::field(column, 2));
        pairs_[i] = {first, second};
        // A column present for one file only gets no partner, and so never counts as differing.
        if (first >= 0 && second >= 0) {
            partner_[std::size_t(first)] = second;
            partner_[std::size_t(second)] = first;
        }
    }
    situacao_ = table_.fieldIndex("SITUACAO");
}

bool RowDifferences::marked(int viewIndex) const
{
    // Without a SITUACAO field no row is marked.
    return situacao_ >= 0 && table_.valueAt(viewIndex, situacao_) == "DF";
}

bool RowDifferences::fieldDiffers(int viewIndex, int field) const
{
    if (field < 0 || std::size_t(field) >= partner_.size() || partner_[std::size_t(field)] < 0)
        return false;
    // Pairs resolved for other fields than the table has now are not read.
    if (std::size_t(table_.fieldCount()) != partner_.size())
        return false;
    return table_.valueAt(viewIndex, field) != table_.valueAt(viewIndex, partner_[std::size_t(field)]);
}

bool RowDifferences::currentFieldDiffers(std::string_view fieldName) const
{
    int field = table_.fieldIndex(fieldName);
    if (field < 0 || std::size_t(field) >= partner_.size() || partner_[std::size_t(field)] < 0)
        return false;
    return table_.value(field) != table_.value(partner_[std::size_t(field)]);
}

std::vector<std::string> RowDifferences::differingBases(int viewIndex) const
{
    std::vector<std::string> out;
    // `pairs_` was filled by the same index into `compared()`, so place i names the base of pair
    // i.
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        const auto [first, second] = pairs_[i];
        if (first >= 0 && second >= 0 && table_.valueAt(viewIndex, first) != table_.valueAt(viewIndex, second))
            out.emplace_back(ValueColumns::compared()[i]->base);
    }
    return out;
}

} // namespace vx
