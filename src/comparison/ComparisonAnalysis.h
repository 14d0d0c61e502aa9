#pragma once
// The row comparison of both windows: the value pairs of a row, file-1
// column against file-2 column, compared as text in the order ValueColumns
// gives. The first pair that differs marks the row "DF" with the pair's
// description. A row that one file does not list at all (its value columns of
// that file all empty) is marked "DF" as not found in that file instead.
#include "comparison/ValueColumns.h"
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

    // How many rows this analysis has written (marked or cleared); a row whose
    // marks stay as they were is not written.
    int rowsWritten() const { return rowsWritten_; }

    // The description of a row that file `file` (1 or 2) does not list.
    static const char* notFoundText(int file);

    // Whether some row the table shows holds a value of the file whose
    // columns end in `suffix`: a saved analysis reopened holds both files
    // when some row holds a value of file 2.
    static bool someRowListsFile(const MemTable& table, std::string_view suffix);

private:
    // Marks besides the pairs' indexes: the row is missing from one file.
    static constexpr int kNotInFirst = ValueColumn::Count;
    static constexpr int kNotInSecond = ValueColumn::Count + 1;
    std::string_view description(int mark) const;
    // The first pair that differs in a row whose values `value(field)` gives
    // (or kNotInFirst / kNotInSecond), or -1.
    template <class Value>
    int firstDifference(const Value& value) const;
    // Edits the current row: marked with `mark`'s description, or cleared
    // when `mark` is -1; then posts it.
    void writeMarks(int mark);

    struct Pair {
        int first = -1;
        int second = -1;
        std::string_view description;
    };
    MemTable& table_;
    std::array<Pair, ValueColumn::Count> pairs_; // in the order compared
    int situacao_ = -1;
    int descSituacao_ = -1;
    int rowsWritten_ = 0;
};

} // namespace vx
