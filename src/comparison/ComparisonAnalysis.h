#pragma once
// The row comparison of both windows: the six value pairs of a row, file-1
// column against file-2 column, compared as text in a fixed order. The first
// pair that differs marks the row "DF" with the pair's description.
#include "memtable/MemTable.h"
#include <array>
#include <string_view>

namespace vx {

class ComparisonAnalysis {
public:
    // Resolves the columns once; `suffix1` and `suffix2` name the two slots.
    ComparisonAnalysis(MemTable& table, std::string_view suffix1, std::string_view suffix2);

    // Compares the table's current row. At the first differing pair the row is
    // edited, marked and posted, and true is returned; an equal row is left as it is.
    bool compareCurrentRow();

    // Clears the marks of every shown row and marks each row whose pairs
    // differ (`compare`; without it, marks are only cleared), as a loop of
    // compareCurrentRow over the rows after clearing each would; only rows
    // whose marks change are written. True when a row was marked. The rows
    // are compared in two halves at once on a large table.
    bool markAllRows(bool compare);

private:
    // The first pair that differs in a row whose values `value(field)` gives, or -1.
    template <class Value>
    int firstDifference(const Value& value) const;
    // Edits the current row: marked with `pair`'s description, or cleared
    // when `pair` is -1; then posts it.
    void writeMarks(int pair);

    struct Pair {
        int first = -1;
        int second = -1;
        const char* description = nullptr;
    };
    MemTable& table_;
    std::array<Pair, 6> pairs_;
    int situacao_ = -1;
    int descSituacao_ = -1;
};

} // namespace vx
