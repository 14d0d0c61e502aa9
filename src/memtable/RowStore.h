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
    // Longest value a row can hold, in bytes.
    static constexpr std::size_t maxValueBytes = 0xFFFF;
    // Most fields a row can have (the top bit of a field's number in a row
    // marks a value kept in the pool).
    static constexpr std::size_t maxFields = 0x7FFF;

    void clear();
    // Number of fields of the table: rows holding values for fewer than half
    // of them get room to grow (the second file's columns come later); fuller
    // rows are kept tight.
    void setFieldCount(std::size_t n) { fieldCount_ = n; }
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
    // Empties a row, letting go of its buffer.
    void release(RowId row) { rows_[row].reset(); }

    // The value of a field; empty for null.
    std::string_view value(RowId row, int field) const
    {
        const char* p = rows_[row].get();
        if (!p)
            return {};
        const uint16_t n = count(p);
        const char* fields = p + 6;
        const char* lengths = fields + std::size_t(n) * 2;
        std::size_t offset = headerSize(n);
        for (uint16_t i = 0; i < n; ++i) {
            const uint16_t f = load16(fields + i * 2);
            const uint16_t len = load16(lengths + i * 2);
            const int number = f & kFieldBits;
            if (number == field)
                return text(f, p + offset, len);
            if (number > field)
                return {};
            offset += len;
        }
        return {};
    }

    // Calls fn(field, value) for each non-empty value of the row, in field order.
    template <class Fn>
    void forEach(RowId row, Fn&& fn) const
    {
        const char* p = rows_[row].get();
        if (!p)
            return;
        uint16_t n = count(p);
        const char* data = p + headerSize(n);
        for (uint16_t i = 0; i < n; ++i) {
            const uint16_t f = fieldAt(p, i);
            const uint16_t len = lengthAt(p, i);
            fn(int(f & kFieldBits), text(f, data, len));
            data += len;
        }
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
    static uint16_t count(const char* p) { return load16(p + 4); }
    static uint16_t fieldAt(const char* p, int i) { return load16(p + 6 + i * 2); }
    static uint16_t lengthAt(const char* p, int i) { return load16(p + 6 + std::size_t(count(p)) * 2 + i * 2); }
    static uint32_t capacity(const char* p);
    static std::size_t headerSize(uint16_t n) { return 6 + std::size_t(n) * 4; }
    void encode(std::unique_ptr<char[]>& row, std::vector<Entry>& values);

    std::vector<std::unique_ptr<char[]>> rows_;
    ValuePool pool_;
    std::size_t fieldCount_ = 0; // 0: unknown, every row gets room to grow
};

} // namespace vx
