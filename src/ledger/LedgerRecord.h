#pragma once
// One row of a ledger-account file (CdsArq1): its entity and account, the
// key, and its six values by ValueColumn::Id, as texts in the form the
// comparison table stores them (the entity in decimal digits, empty: none).
// The texts lie one after another in the TextArena of the rows' list; the
// row holds where they start and each one's place and length.
#include "comparison/TextArena.h"
#include "comparison/ValueColumns.h"
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

struct LedgerRecord {
    std::string_view entidade() const { return text(kEntity); }
    std::string_view conta() const { return text(kAccount); }
    std::string_view value(std::size_t id) const { return text(kValues + id); }
    std::array<std::string_view, ValueColumn::Count> values() const
    {
        std::array<std::string_view, ValueColumn::Count> all;
        for (std::size_t id = 0; id < all.size(); ++id)
            all[id] = value(id);
        return all;
    }

    void setEntity(int32_t entity, TextArena& texts)
    {
        char digits[16];
        const char* end = std::to_chars(digits, digits + sizeof digits, entity).ptr;
        set(kEntity, std::string_view(digits, std::size_t(end - digits)), texts);
        entity_ = entity;
        hasEntity_ = true;
    }
    void setConta(std::string_view text, TextArena& texts) { set(kAccount, text, texts); }
    void setValue(std::size_t id, std::string_view text, TextArena& texts) { set(kValues + id, text, texts); }

    // The row lets go of its texts (it is merged): the arena may free them.
    void letGo(TextArena& texts) const
    {
        if (texts_)
            texts.letGo(chunk_);
    }

    // For each row, a number whose order is the rows' own where two numbers
    // differ (the sort looks at the rows only on a tie): the entity (none
    // first) over the account's first bytes.
    template <class Rows, class Put>
    static void sortPrefixes(const Rows& rows, Put&& put)
    {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const LedgerRecord& r = rows[i];
            const uint64_t entity = r.hasEntity_ ? uint64_t(int64_t(r.entity_) - INT32_MIN) + 1 : 0;
            put(i, (entity << 31) | (TextArena::leadingBytes(r.conta(), 4) >> 33));
        }
    }

    // The entity as a number for the order; none comes first.
    int64_t entityNumber() const { return hasEntity_ ? entity_ : INT64_MIN; }

    static constexpr std::size_t kKeys = 2;
    std::string_view key(std::size_t field) const { return field == 0 ? entidade() : conta(); }
    // Entity by number, then account code by code point.
    static bool keyBefore(const LedgerRecord& a, const LedgerRecord& b)
    {
        if (a.entityNumber() != b.entityNumber())
            return a.entityNumber() < b.entityNumber();
        return a.conta() < b.conta();
    }

private:
    enum : std::size_t { kEntity, kAccount, kValues, kTexts = kValues + ValueColumn::Count };

    std::string_view text(std::size_t t) const { return {texts_ + at_[t], length_[t]}; }

    // A row's texts are set one at a time as the reading meets them, this
    // row's the last ones kept: a text goes right after them, or, when the
    // chunk is full (or a text set again leaves too much behind), the texts
    // in use are kept anew together with it.
    void set(std::size_t t, std::string_view text, TextArena& texts)
    {
        if (text.empty()) {
            length_[t] = 0;
            return;
        }
        if (texts_ && std::size_t(used_) + text.size() <= kMaxUsed && texts.extendLast(texts_ + used_, text)) {
            at_[t] = used_;
            length_[t] = uint8_t(text.size());
            used_ = uint16_t(used_ + text.size());
            return;
        }
        std::string packed;
        for (std::size_t k = 0; k < kTexts; ++k) {
            const std::string_view kept = k == t ? text : this->text(k);
            at_[k] = uint16_t(packed.size());
            length_[k] = uint8_t(kept.size());
            packed += kept;
        }
        const char* old = texts_;
        const uint32_t oldChunk = chunk_;
        texts_ = texts.keep(packed).data();
        chunk_ = texts.lastChunk();
        texts.hold(chunk_);
        if (old)
            texts.letGo(oldChunk);
        used_ = uint16_t(packed.size());
    }

    static constexpr std::size_t kMaxUsed = UINT16_MAX;
    const char* texts_ = nullptr;
    std::array<uint16_t, kTexts> at_{};
    // A text is at most 255 bytes: the widest, a value of 50 characters of
    // up to 4 bytes each (a longer one refuses the file before it is set).
    std::array<uint8_t, kTexts> length_{};
    uint16_t used_ = 0;
    uint32_t chunk_ = 0; // of texts_ in the arena
    int32_t entity_ = 0;
    bool hasEntity_ = false;
};

} // namespace vx
