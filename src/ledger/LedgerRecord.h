#pragma once
// One row of a ledger-account file (CdsArq1): its entity and account, the
// key, and its six values by ValueColumn::Id, as texts in the form the
// comparison table stores them (the entity in decimal digits, empty: none),
// kept in the TextArena of the rows' list.
#include "comparison/TextArena.h"
#include "comparison/ValueColumns.h"
#include <charconv>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

struct LedgerRecord {
    std::string_view entidade;
    std::string_view conta;
    std::array<std::string_view, ValueColumn::Count> values;
    // The entity as a number for the order; none comes first.
    int64_t entityNumber = INT64_MIN;

    void setEntity(int32_t entity, TextArena& texts)
    {
        char digits[16];
        const char* end = std::to_chars(digits, digits + sizeof digits, entity).ptr;
        entidade = texts.keep(std::string_view(digits, std::size_t(end - digits)));
        entityNumber = entity;
    }

    static constexpr std::size_t kKeys = 2;
    std::string_view key(std::size_t field) const { return field == 0 ? entidade : conta; }
    // Entity by number, then account code by code point.
    static bool keyBefore(const LedgerRecord& a, const LedgerRecord& b)
    {
        if (a.entityNumber != b.entityNumber)
            return a.entityNumber < b.entityNumber;
        return a.conta < b.conta;
    }
};

} // namespace vx
