#pragma once
// The rows of a table, kept compactly: each row is one small buffer holding
// only its non-empty values, as (field number, length) pairs followed by the
// bytes of the values. A text that many rows repeat is kept once in the
// table's pool, and the row holds its number. Rows are numbered in the order
// they were added; that number never changes while the table lives.
#include "memtable/ValuePool.h"
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vx {

using RowId = uint32_t;

// A value to place in a row: field number and text (empty = remove).
struct FieldChange {
    int field = 0;
    std::string text;
};

class RowStore {
public:
    RowStore() = default;
    RowStore(RowStore&&) = default;
    RowStore& operator=(RowStore&&) = default;

    // Longest value a row can hold, in bytes.
    static constexpr std::size_t maxValueBytes = 0xFFFF;
    // Most fields a row can have (the top bit of a field's number in a row
    // marks a value kept in the pool).
    static constexpr std::size_t maxFields = 0x7FFF;

    void clear();
    std::size_t size() const { return rows_.size(); }

    // Adds a row made of `changes` applied to an empty row.
    RowId add(const std::vector<FieldChange>& changes) { return add(changes.data(), changes.size()); }
    RowId add(const FieldChange* changes, std::size_t count);
    // Adds a row from non-empty values given in increasing field order.
    RowId addSorted(const std::vector<std::pair<int, std::string_view>>& values);
    // Replaces the values named in `changes`, keeping the others.
    void update(RowId row, const std::vector<FieldChange>& changes) { update(row, changes.data(), changes.size()); }
    void update(RowId row, const FieldChange* changes, std::size_t count);

    // Drops the rows whose flag in `keep` is false; the others are numbered
    // again in their order.
    void keepOnly(const std::vector<bool>& keep);

    // The value of a field; empty for null.
    std::string_view value(RowId row, int field) const
    {
        std::string_view found;
        walk(rows_[row].get(), [&](uint16_t f, const char* data, uint16_t len) {
            const int number = f & kFieldBits;
            if (number == field)
                found = text(f, data, len);
            return number < field;
        });
        return found;
    }

    // Calls fn(field, value) for each non-empty value of the row, in field order.
    template <class Fn>
    void forEach(RowId row, Fn&& fn) const
    {
        walk(rows_[row].get(), [&](uint16_t f, const char* data, uint16_t len) {
            fn(int(f & kFieldBits), text(f, data, len));
            return true;
        });
    }

private:
    static constexpr uint16_t kFieldBits = 0x7FFF;
    static constexpr uint16_t kPooled = 0x8000;
    static constexpr uint32_t kNotPooled = 0xFFFFFFFF;

    // A value on its way into a row: its text, and its number in the pool
    // when it is kept there.
    struct Entry {
        int field;
        std::string_view text;
        uint32_t pooled;
    };

    std::string_view text(uint16_t field, const char* data, uint16_t len) const
    {
        if (!(field & kPooled))
            return {data, len};
        uint32_t number;
        std::memcpy(&number, data, 4);
        return pool_.text(number);
    }
    // The row's values as entries, in field order.
    void entries(RowId row, std::vector<Entry>& out) const;
    static uint16_t load16(const char* p)
    {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    // Layout of a row buffer: capacity (4 bytes), count n (2 bytes), then n
    // field numbers, n lengths and the n values one after another. When every
    // field number is below 128 and every stored length below 256 (most rows),
    // numbers and lengths take one byte each and the count's top bit is set;
    // else two bytes each. A value kept in the pool is stored as its four-byte
    // number, its field number marked by the top bit (kPooled, or 0x80 in the
    // one-byte form).
    static constexpr uint16_t kCompact = 0x8000;
    static constexpr uint8_t kCompactPooled = 0x80;

    // Calls fn(field number with kPooled when pooled, stored bytes, their
    // length) for each value in field order while fn returns true.
    template <class Fn>
    static void walk(const char* p, Fn&& fn)
    {
        if (!p)
            return;
        const uint16_t raw = load16(p + 4);
        const std::size_t n = raw & kFieldBits;
        const char* data = p + headerSize(n, raw & kCompact);
        if (raw & kCompact) {
            const auto* fields = reinterpret_cast<const unsigned char*>(p + 6);
            const unsigned char* lengths = fields + n;
            for (std::size_t i = 0; i < n; ++i) {
                const unsigned f = fields[i];
                const auto field = static_cast<uint16_t>((f & 0x7F) | ((f & kCompactPooled) ? kPooled : 0));
                if (!fn(field, data, uint16_t(lengths[i])))
                    return;
                data += lengths[i];
            }
            return;
        }
        const char* fields = p + 6;
        const char* lengths = fields + n * 2;
        for (std::size_t i = 0; i < n; ++i) {
            const uint16_t len = load16(lengths + i * 2);
            if (!fn(load16(fields + i * 2), data, len))
                return;
            data += len;
        }
    }
    // The first four bytes of a row buffer: its capacity.
    static uint32_t capacity(const char* p)
    {
        uint32_t h;
        std::memcpy(&h, p, 4);
        return h;
    }
    static std::size_t headerSize(std::size_t n, bool compact) { return 6 + n * (compact ? 2 : 4); }
    using RowBuffer = std::unique_ptr<char[]>;
    void encode(RowBuffer& row, std::vector<Entry>& values);

    std::vector<RowBuffer> rows_;
    ValuePool pool_;
    // Room reused from one row written to the next: a row's values on their
    // way in, and the bytes of a row rewritten in place.
    std::vector<Entry> entries_;
    std::vector<char> scratch_;
};

} // namespace vx
