#pragma once
// One row of a current-account file (CdsArq1): the record's name (TAG), its
// account and identity text (CORRENTE), the key; its entity, element names
// (CAMPOS) and file slot (MES); and its six values by ValueColumn::Id, as
// texts in the form the comparison table stores them, kept in the TextArena
// of the rows' list.
#include "comparison/ValueColumns.h"
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

struct CurrentRecord {
    std::string_view tag;
    std::string_view campos;
    std::string_view conta;
    std::string_view entidade; // decimal digits; empty: none
    std::string_view corrente;
    int32_t mes = 0;
    std::array<std::string_view, ValueColumn::Count> values;

    static constexpr std::size_t kKeys = 3;
    std::string_view key(std::size_t field) const { return field == 0 ? tag : field == 1 ? conta : corrente; }
    // Each key field by code point, in turn.
    static bool keyBefore(const CurrentRecord& a, const CurrentRecord& b)
    {
        if (const int c = a.tag.compare(b.tag))
            return c < 0;
        if (const int c = a.conta.compare(b.conta))
            return c < 0;
        return a.corrente.compare(b.corrente) < 0;
    }
};

} // namespace vx
