#pragma once
// The rows of a table, kept compactly: each row is one small buffer holding
// only its non-empty values, as (field number, length) pairs followed by the
// bytes of the values. Rows are numbered in the order they were added; that
// number never changes while the table lives.
#include <cstdint>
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

    void clear();
    std::size_t size() const { return rows_.size(); }

    // Adds a row made of `changes` applied to an empty row.
    RowId add(const std::vector<FieldChange>& changes);
    // Adds a row from non-empty values given in increasing field order.
    RowId addSorted(const std::vector<std::pair<int, std::string_view>>& values);
    // Replaces the values named in `changes`, keeping the others.
    void update(RowId row, const std::vector<FieldChange>& changes);

    // Drops the rows whose flag in `keep` is false; the others are numbered
    // again in their order.
    void keepOnly(const std::vector<bool>& keep);

    // The value of a field; empty for null.
    std::string_view value(RowId row, int field) const;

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
            uint16_t len = lengthAt(p, i);
            fn(int(fieldAt(p, i)), std::string_view(data, len));
            data += len;
        }
    }

private:
    static uint16_t count(const char* p);
    static uint16_t fieldAt(const char* p, int i);
    static uint16_t lengthAt(const char* p, int i);
    static std::size_t headerSize(uint16_t n) { return 2 + std::size_t(n) * 4; }
    static std::unique_ptr<char[]> encode(const std::vector<std::pair<int, std::string_view>>& values);

    std::vector<std::unique_ptr<char[]>> rows_;
};

} // namespace vx
