#include "comparison/ComparisonAnalysis.h"
#include "core/SplitWork.h"
#include <cstdint>
#include <string>
#include <vector>

namespace vx {

namespace {
struct PairText {
    const char* base;
    const char* description;
};

// The order in which the pairs are compared; only the first difference counts.
constexpr PairText kPairs[6] = {
    {"SALDOINICIAL", "SALDO INICIAL DO XML 1 DIFERENTE DO SALDO INICIAL DO XML 2"},
    {"DEBITO", "DEBITO DO XML 1 DIFERENTE DO DEBITO DO XML 2"},
    {"CREDITO", "CREDITO DO XML 1 DIFERENTE DO CREDITO DO XML 2"},
    {"SALDOFINAL", "SALDO FINAL DO XML 1 DIFERENTE DO SALDO FINAL DO XML 2"},
    {"NATFINAL", "NATUREZA FINAL DO XML 1 DIFERENTE DA NATUREZA FINAL DO XML 2"},
    {"NATINICIAL", "NATUREZA INICIAL DO XML 1 DIFERENTE DA NATUREZA INICIAL DO XML 2"},
};
} // namespace

ComparisonAnalysis::ComparisonAnalysis(MemTable& table, std::string_view suffix1, std::string_view suffix2)
    : table_(table)
{
    for (size_t i = 0; i < pairs_.size(); ++i) {
        pairs_[i].first = table.field(std::string(kPairs[i].base) + std::string(suffix1));
        pairs_[i].second = table.field(std::string(kPairs[i].base) + std::string(suffix2));
        pairs_[i].description = kPairs[i].description;
    }
    situacao_ = table.field("SITUACAO");
    descSituacao_ = table.field("DESCSITUACAO");
}

template <class Value>
int ComparisonAnalysis::firstDifference(const Value& value) const
{
    // Text against text, exactly: case, blanks and number formats all count.
    for (std::size_t i = 0; i < pairs_.size(); ++i)
        if (value(pairs_[i].first) != value(pairs_[i].second))
            return static_cast<int>(i);
    return -1;
}

void ComparisonAnalysis::writeMarks(int pair)
{
    table_.edit();
    table_.setValue(situacao_, pair >= 0 ? "DF" : "");
    table_.setValue(descSituacao_, pair >= 0 ? pairs_[static_cast<std::size_t>(pair)].description : "");
    table_.post();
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
    std::vector<int8_t> mark(static_cast<std::size_t>(rows), Unchanged);
    SplitWork::inTwo(0, mark.size(), "analisar as linhas", [&](std::size_t from, std::size_t to) {
        for (std::size_t r = from; r < to; ++r) {
            const int row = static_cast<int>(r);
            const int pair = compare ? firstDifference([&](int field) { return table_.valueAt(row, field); }) : -1;
            if (pair >= 0)
                mark[r] = static_cast<int8_t>(pair);
            else if (!table_.valueAt(row, situacao_).empty() || !table_.valueAt(row, descSituacao_).empty())
                mark[r] = Clear;
        }
    });
    bool marked = false;
    for (int r = 0; r < rows; ++r) {
        const int8_t m = mark[static_cast<std::size_t>(r)];
        if (m == Unchanged)
            continue;
        table_.moveToView(r);
        writeMarks(m >= 0 ? m : -1);
        marked = marked || m >= 0;
    }
    return marked;
}

} // namespace vx
