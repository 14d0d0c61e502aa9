#include "memtable/TableIndex.h"
#include <algorithm>

namespace vx {

namespace {
// FNV-1a over the bytes of each value, with a separator so that ("ab","c") and
// ("a","bc") hash differently.
uint64_t mix(uint64_t h, std::string_view v)
{
    for (char c : v) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    h ^= 0xFFu;
    h *= 1099511628211ull;
    return h;
}
constexpr uint64_t seed = 14695981039346656037ull;
} // namespace

TableIndex::TableIndex(std::vector<int> fields) : fields_(std::move(fields)) {}

bool TableIndex::covers(int field) const
{
    return std::find(fields_.begin(), fields_.end(), field) != fields_.end();
}

uint64_t TableIndex::hashOf(const RowStore& store, RowId row) const
{
    uint64_t h = seed;
    for (int f : fields_)
        h = mix(h, store.value(row, f));
    return h;
}

uint64_t TableIndex::hashOf(const std::vector<std::string_view>& values)
{
    uint64_t h = seed;
    for (auto v : values)
        h = mix(h, v);
    return h;
}

void TableIndex::build(const RowStore& store)
{
    map_.clear();
    map_.reserve(store.size() + store.size() / 4);
    for (RowId r = 0; r < store.size(); ++r)
        map_.emplace(hashOf(store, r), r);
}

void TableIndex::add(const RowStore& store, RowId row)
{
    map_.emplace(hashOf(store, row), row);
}

void TableIndex::remove(RowId row, uint64_t oldKeyHash)
{
    auto range = map_.equal_range(oldKeyHash);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == row) {
            map_.erase(it);
            return;
        }
    }
}

std::vector<RowId> TableIndex::find(const RowStore& store, const std::vector<std::string_view>& values) const
{
    std::vector<RowId> rows;
    auto range = map_.equal_range(hashOf(values));
    for (auto it = range.first; it != range.second; ++it) {
        bool same = true;
        for (std::size_t i = 0; i < fields_.size() && same; ++i)
            same = store.value(it->second, fields_[i]) == values[i];
        if (same)
            rows.push_back(it->second);
    }
    return rows;
}

} // namespace vx
