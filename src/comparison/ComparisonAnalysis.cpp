#include "comparison/ComparisonAnalysis.h"
#include "core/SplitWork.h"
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace vx {

namespace {
// A row that one file does not list: all its value columns of that file are
// empty (a file's row always carries at least its balances). Told before the
// pairs, which would otherwise name the first column the other file fills.
constexpr const char* kNotFoundIn[2] = {"NÃO ENCONTRADO NO XML 1", "NÃO ENCONTRADO NO XML 2"};
} // namespace

ComparisonAnalysis::ComparisonAnalysis(MemTable& table, std::string_view suffix1, std::string_view suffix2)
    : table_(table)
{
    // Only the first pair that differs counts: they are kept in the order compared.
    for (size_t i = 0; i < pairs_.size(); ++i) {
        const ValueColumn& column = *ValueColumns::compared()[i];
        pairs_[i].first = table.field(std::string(column.base) + std::string(suffix1));
        pairs_[i].second = table.field(std::string(column.base) + std::string(suffix2));
        pairs_[i].description = column.difference;
    }
    situacao_ = table.field("SITUACAO");
    descSituacao_ = table.field("DESCSITUACAO");
}

const char* ComparisonAnalysis::notFoundText(int file)
{
    // Any number other than 2 gets the text of file 1.
    return kNotFoundIn[file == 2 ? 1 : 0];
}

bool ComparisonAnalysis::someRowListsFile(const MemTable& table, std::string_view suffix)
{
    std::vector<int> fields;
    for (const ValueColumn& column : ValueColumns::all())
        fields.push_back(table.field(std::string(column.base) + std::string(suffix)));
    const int rows = table.recordCount();
    for (int row = 0; row < rows; ++row)
        for (int field : fields)
            if (!table.valueAt(row, field).empty())
                return true;
    return false;
}

// `value` hides where the row comes from: the current row in compareCurrentRow(), a row by its
// index in markAllRows(), where two halves read at once and the table must not move.
template <class Value>
int ComparisonAnalysis::firstDifference(const Value& value) const
{
    // All pairs are looked at before deciding, as one filled column is enough for a file to list
    // the row. When both files are empty the row is not missing from one of them: its pairs are
    // equal and the result is -1.
    bool listed[2] = {false, false};
    for (const Pair& pair : pairs_) {
        listed[0] = listed[0] || !value(pair.first).empty();
        listed[1] = listed[1] || !value(pair.second).empty();
    }
    if (listed[0] != listed[1])
        return listed[0] ? kNotInSecond : kNotInFirst;
    // Text against text, exactly: case, blanks and number formats all count.
    for (std::size_t i = 0; i < pairs_.size(); ++i)
        if (value(pairs_[i].first) != value(pairs_[i].second))
            return static_cast<int>(i);
    return -1;
}

std::string_view ComparisonAnalysis::description(int mark) const
{
    if (mark == kNotInFirst)
        return kNotFoundIn[0];
    if (mark == kNotInSecond)
        return kNotFoundIn[1];
    return pairs_[static_cast<std::size_t>(mark)].description;
}

void ComparisonAnalysis::writeMarks(int mark)
{
    table_.edit();
    // Both fields change in one edit, so the description always belongs to the mark beside it.
    table_.setValue(situacao_, mark >= 0 ? "DF" : "");
    table_.setValue(descSituacao_, mark >= 0 ? description(mark) : "");
    table_.post();
    ++rowsWritten_;
}

bool ComparisonAnalysis::compareCurrentRow()
{
    const int pair = firstDifference([this](int field) { return table_.value(field); });
    if (pair < 0)
        return false;
    writeMarks(pair);
    return true;
}

bool ComparisonAnalysis::markAllRows(bool compare)
{
    // What each row needs is found first, while nothing changes the table;
    // then only the rows whose marks change are written.
    enum : int8_t { Unchanged = -1, Clear = -2 };
    const int rows = table_.recordCount();
    // Each row has its own element, so the two halves need no lock. int8_t covers the range from
    // Clear (-2) to kNotInSecond (7).
    std::vector<int8_t> mark(static_cast<std::size_t>(rows), Unchanged);
    std::atomic<bool> marked{false};
    SplitWork::inTwo(0, mark.size(), "analisar as linhas", [&](std::size_t from, std::size_t to) {
        bool markedHere = false;
        for (std::size_t r = from; r < to; ++r) {
            const int row = static_cast<int>(r);
            // Without `compare` each row counts as equal, which leaves only the clearing.
            const int found = compare ? firstDifference([&](int field) { return table_.valueAt(row, field); }) : -1;
            const std::string_view situacao = table_.valueAt(row, situacao_);
            const std::string_view desc = table_.valueAt(row, descSituacao_);
            if (found >= 0) {
                // Set also for a row that already carries the right mark: the result tells whether
                // marked rows exist, not whether anything was written.
                markedHere = true;
                if (situacao != "DF" || desc != description(found))
                    mark[r] = static_cast<int8_t>(found);
            } else if (!situacao.empty() || !desc.empty()) {
                mark[r] = Clear;
            }
        }
        // Both halves may store here, hence the atomic; the local flag limits it to one store per
        // half.
        if (markedHere)
            marked = true;
    });
    for (int r = 0; r < rows; ++r) {
        const int8_t m = mark[static_cast<std::size_t>(r)];
        if (m == Unchanged)
            continue;
        // edit() works on the current row, so the table goes there first; the earlier position is
        // not restored here.
        table_.moveToView(r);
        // Clear exists only inside this method; writeMarks() takes -1 for a clearing.
        writeMarks(m >= 0 ? m : -1);
    }
    return marked;
}

} // namespace vx
