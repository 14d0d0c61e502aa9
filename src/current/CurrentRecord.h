#pragma once
// One row of a current-account file (CdsArq1): the record's name (TAG), its
// account and identity text (CORRENTE), the key; its entity, element names
// (CAMPOS) and file slot (MES); and its six values by ValueColumn::Id, as
// texts in the form the comparison table stores them. The row's own texts
// lie one after another in the TextArena of the rows' list, the row holding
// where they start and their lengths; the name and element names, which
// repeat from record to record, are kept there once and shared.
#include "comparison/TextArena.h"
#include "comparison/ValueColumns.h"
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vx {

struct CurrentRecord {
    // The row's own texts, in the order they are kept.
    enum Text : std::size_t { Conta, Entidade, Corrente, Values, kTexts = Values + ValueColumn::Count };

    int32_t mes = 0;

    std::string_view tag() const { return {names_, tagLength_}; }
    std::string_view campos() const { return {names_ + tagLength_, camposLength_}; }
    std::string_view conta() const { return text(Conta); }
    std::string_view entidade() const { return text(Entidade); } // decimal digits; empty: none
    std::string_view corrente() const { return text(Corrente); }
    std::string_view value(std::size_t id) const { return text(Values + id); }
    std::array<std::string_view, ValueColumn::Count> values() const
    {
        std::array<std::string_view, ValueColumn::Count> all;
        std::size_t at = start(Values);
        for (std::size_t id = 0; id < all.size(); ++id) {
            all[id] = {texts_ + at, length_[Values + id]};
            at += length_[Values + id];
        }
        return all;
    }

    // Sets the row's texts: `packed` holds them one after another, of the
    // lengths given in the order of Text; `tag` and `campos` are shared.
    void setTexts(std::string_view packed, const std::array<uint16_t, kTexts>& lengths, std::string_view tag,
                  std::string_view campos, TextArena& texts)
    {
        std::string names;
        names.reserve(tag.size() + campos.size());
        names += tag;
        names += campos;
        const std::string* shared = texts.keepShared(names);
        // Past the texts shared, the row keeps its names after its own texts.
        const std::string_view kept = texts.keep(shared ? packed : std::string(packed) + names);
        texts_ = kept.data();
        if (texts_) {
            chunk_ = texts.lastChunk();
            texts.hold(chunk_);
        }
        names_ = shared ? shared->data() : texts_ + packed.size();
        length_ = lengths;
        tagLength_ = uint16_t(tag.size());
        camposLength_ = uint16_t(campos.size());
    }

    // The row lets go of its texts (it is merged): the arena may free them.
    void letGo(TextArena& texts) const
    {
        if (texts_)
            texts.letGo(chunk_);
    }

    // For each row, a number whose order is the rows' own where two numbers
    // differ (the sort looks at the rows only on a tie): the rank of the
    // record's name among the file's names over the account's first bytes.
    template <class Rows, class Put>
    static void sortPrefixes(const Rows& rows, Put&& put)
    {
        std::unordered_map<std::string_view, uint32_t> ranks;
        for (std::size_t i = 0; i < rows.size(); ++i)
            ranks.emplace(rows[i].tag(), 0);
        if (ranks.size() >= (uint64_t(1) << 24)) {
            for (std::size_t i = 0; i < rows.size(); ++i)
                put(i, 0);
            return;
        }
        std::vector<std::string_view> names;
        names.reserve(ranks.size());
        for (const auto& [name, rank] : ranks)
            names.push_back(name);
        std::sort(names.begin(), names.end());
        for (std::size_t k = 0; k < names.size(); ++k)
            ranks[names[k]] = uint32_t(k);
        // Rows of one name follow each other: their name's rank is looked up once.
        const char* lastName = nullptr;
        uint64_t rank = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const CurrentRecord& r = rows[i];
            if (r.names_ != lastName || !lastName) {
                rank = ranks.find(r.tag())->second;
                lastName = r.names_;
            }
            put(i, (rank << 40) | (TextArena::leadingBytes(r.conta(), 5) >> 24));
        }
    }

    static constexpr std::size_t kKeys = 3;
    std::string_view key(std::size_t field) const { return field == 0 ? tag() : field == 1 ? conta() : corrente(); }
    // Each key field by code point, in turn.
    static bool keyBefore(const CurrentRecord& a, const CurrentRecord& b)
    {
        if (const int c = a.tag().compare(b.tag()))
            return c < 0;
        if (const int c = a.conta().compare(b.conta()))
            return c < 0;
        return a.corrente().compare(b.corrente()) < 0;
    }

private:
    std::size_t start(std::size_t t) const
    {
        std::size_t at = 0;
        for (std::size_t k = 0; k < t; ++k)
            at += length_[k];
        return at;
    }
    std::string_view text(std::size_t t) const { return {texts_ + start(t), length_[t]}; }

    const char* texts_ = nullptr;
    const char* names_ = nullptr;
    std::array<uint16_t, kTexts> length_{};
    uint16_t tagLength_ = 0;
    uint16_t camposLength_ = 0;
    uint32_t chunk_ = 0; // of texts_ in the arena
};

} // namespace vx
