#pragma once
// A display filter: comparisons FIELD = 'value' joined by AND, as the windows
// write them ("SITUACAO = 'DF' AND TIPOCONTA = 'A' "). Field names are
// case-insensitive; AND may be written in any case; blanks between the parts
// are free; a quote inside a value is written twice (''). An integer field may
// also be compared with a number written without quotes. Values compare
// exactly (case and blanks count). An empty expression lets every row through.
#include "memtable/MemTable.h"
#include "memtable/RowStore.h"
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class FilterExpression {
public:
    // Field lookup by name: index or -1.
    using FieldLookup = std::function<int(std::string_view)>;

    FilterExpression() = default;
    // Reads `text`; raises DatasetError naming the problem when it cannot.
    FilterExpression(std::string_view text, const std::vector<FieldDef>& defs, const FieldLookup& lookup,
                     const std::string& tableName);

    bool empty() const { return terms_.empty(); }
    bool uses(int field) const;
    bool matches(const RowStore& store, RowId row) const;
    // For a row not yet stored: value(field) gives its values.
    bool matches(const std::function<std::string_view(int)>& value) const;

private:
    struct Term {
        int field;
        std::string value;
    };
    std::vector<Term> terms_;
};

} // namespace vx
