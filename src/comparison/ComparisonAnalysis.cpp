#include "comparison/ComparisonAnalysis.h"
#include <string>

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

bool ComparisonAnalysis::compareCurrentRow()
{
    for (const Pair& p : pairs_) {
        // Text against text, exactly: case, blanks and number formats all count.
        if (table_.value(p.first) == table_.value(p.second))
            continue;
        table_.edit();
        table_.setValue(situacao_, "DF");
        table_.setValue(descSituacao_, p.description);
        table_.post();
        return true;
    }
    return false;
}

} // namespace vx
