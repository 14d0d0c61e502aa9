/*
 * Resolves six pairs of field numbers once, when the object is made, so that copying a row
 * afterwards needs no look-up by name.
 */
#include "comparison/SlotColumns.h"
#include "memtable/MemTable.h"

namespace vx {

namespace {
struct Mapping {
    const char* perFile;
    const char* base;
};
constexpr Mapping kMappings[6] = {
    {"NATINICIAL", "NATINICIAL"},  {"SALDOINICIAL", "SALDOINICIAL"}, {"MOVIMENTOCREDITO", "CREDITO"},
    {"MOVIMENTODEBITO", "DEBITO"}, {"NATFINAL", "NATFINAL"},         {"SALDOFINAL", "SALDOFINAL"},
};
} // namespace

SlotColumns::SlotColumns(MemTable& perFile, MemTable& comparison, const std::string& suffix)
    : from_(perFile)
    , to_(comparison)
{
    // With suffix "2", MOVIMENTOCREDITO is paired with CREDITO2; only the comparison's name takes
    // the suffix.
    for (size_t i = 0; i < columns_.size(); ++i)
        columns_[i] = {perFile.field(kMappings[i].perFile), comparison.field(kMappings[i].base + suffix)};
}

void SlotColumns::copy() const
{
    for (const auto& [from, to] : columns_)
        to_.setValue(to, from_.value(from));
}

} // namespace vx
