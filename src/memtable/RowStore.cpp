#include "memtable/RowStore.h"
#include <algorithm>
#include <cstring>

namespace vx {

// Layout of a row buffer: count n (2 bytes), n field numbers (2 bytes each),
// n lengths (2 bytes each), then the bytes of the n values one after another.
// A row without values has no buffer at all.

uint16_t RowStore::count(const char* p)
{
    uint16_t n;
    std::memcpy(&n, p, 2);
    return n;
}

uint16_t RowStore::fieldAt(const char* p, int i)
{
    uint16_t f;
    std::memcpy(&f, p + 2 + i * 2, 2);
    return f;
}

uint16_t RowStore::lengthAt(const char* p, int i)
{
    uint16_t n = count(p);
    uint16_t len;
    std::memcpy(&len, p + 2 + std::size_t(n) * 2 + i * 2, 2);
    return len;
}

void RowStore::clear()
{
    rows_.clear();
    rows_.shrink_to_fit();
}

std::unique_ptr<char[]> RowStore::encode(const std::vector<std::pair<int, std::string_view>>& values)
{
    if (values.empty())
        return nullptr;
    auto n = static_cast<uint16_t>(values.size());
    std::size_t total = headerSize(n);
    for (auto& v : values)
        total += v.second.size();
    std::unique_ptr<char[]> buf(new char[total]);
    char* p = buf.get();
    std::memcpy(p, &n, 2);
    char* data = p + headerSize(n);
    for (uint16_t i = 0; i < n; ++i) {
        auto f = static_cast<uint16_t>(values[i].first);
        auto len = static_cast<uint16_t>(values[i].second.size());
        std::memcpy(p + 2 + i * 2, &f, 2);
        std::memcpy(p + 2 + std::size_t(n) * 2 + i * 2, &len, 2);
        std::memcpy(data, values[i].second.data(), len);
        data += len;
    }
    return buf;
}

RowId RowStore::add(const std::vector<FieldChange>& changes)
{
    rows_.emplace_back();
    RowId id = static_cast<RowId>(rows_.size() - 1);
    update(id, changes);
    return id;
}

RowId RowStore::addSorted(const std::vector<std::pair<int, std::string_view>>& values)
{
    rows_.push_back(encode(values));
    return static_cast<RowId>(rows_.size() - 1);
}

void RowStore::update(RowId row, const std::vector<FieldChange>& changes)
{
    // Merge the row's values (in field order) with the changes (the last change
    // of a field wins), dropping empty values.
    std::vector<std::pair<int, std::string_view>> values;
    values.reserve(16);
    forEach(row, [&](int f, std::string_view v) { values.emplace_back(f, v); });
    for (const auto& c : changes) {
        auto it = std::lower_bound(values.begin(), values.end(), c.field,
                                   [](const auto& a, int f) { return a.first < f; });
        if (it != values.end() && it->first == c.field) {
            if (c.text.empty())
                values.erase(it);
            else
                it->second = c.text;
        } else if (!c.text.empty()) {
            values.insert(it, {c.field, c.text});
        }
    }
    // `values` may point into the old buffer: build the new one before freeing it.
    rows_[row] = encode(values);
}

void RowStore::keepOnly(const std::vector<bool>& keep)
{
    std::size_t out = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (i < keep.size() && keep[i])
            rows_[out++] = std::move(rows_[i]);
    rows_.resize(out);
}

std::string_view RowStore::value(RowId row, int field) const
{
    const char* p = rows_[row].get();
    if (!p)
        return {};
    uint16_t n = count(p);
    std::size_t offset = headerSize(n);
    for (uint16_t i = 0; i < n; ++i) {
        uint16_t f = fieldAt(p, i);
        if (f == field)
            return std::string_view(p + offset, lengthAt(p, i));
        if (f > field)
            return {};
        offset += lengthAt(p, i);
    }
    return {};
}

} // namespace vx
