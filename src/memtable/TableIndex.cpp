/*
 * Hashes the values of the indexed fields to 64 bits and probes a flat slot table linearly from
 * the position given by the low bits. Inserting takes the first slot not in use, removing leaves a
 * marker behind, and a lookup walks on until it meets an empty slot. The index does not follow the
 * store by itself: when a row's key changes, the row has to be removed under the hash of its old
 * values and added again with the new ones.
 */
#include "memtable/TableIndex.h"
#include <algorithm>
#include <cstring>

namespace vx {

namespace {
// Mixes the bytes of one value into the hash, eight at a time. The value's
// length goes into the last word, so that ("ab","c") and ("a","bc") differ.
uint64_t mix(uint64_t h, std::string_view v)
{
    constexpr uint64_t k = 0x9E3779B97F4A7C15ull;
    const char* p = v.data();
    std::size_t n = v.size();
    while (n >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * k;
        h ^= h >> 29;
        p += 8;
        n -= 8;
    }
    // Mixed in even when no bytes are left over, so that the length enters the hash for every
    // value; the bytes past the text stay zero.
    uint64_t w = 0;
    if (n > 0) // an empty value may have no storage at all (a null pointer)
        std::memcpy(&w, p, n);
    h = (h ^ w ^ (uint64_t(v.size()) << 48)) * k;
    h ^= h >> 32;
    return h;
}
constexpr uint64_t seed = 14695981039346656037ull;

uint64_t finish(uint64_t h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}
} // namespace

TableIndex::TableIndex(std::vector<int> fields)
    : fields_(std::move(fields))
{}

bool TableIndex::covers(int field) const
{
    return std::find(fields_.begin(), fields_.end(), field) != fields_.end();
}

uint64_t TableIndex::hashOf(const RowStore& store, RowId row) const
{
    uint64_t h = seed;
    for (int f : fields_)
        h = mix(h, store.value(row, f));
    return finish(h);
}

uint64_t TableIndex::hashOf(const std::vector<std::string_view>& values)
{
    uint64_t h = seed;
    for (auto v : values)
        h = mix(h, v);
    return finish(h);
}

void TableIndex::insert(uint64_t hash, RowId row)
{
    // At least half the slots stay empty, which is what ends the probe loops. With 64 slots the
    // 32nd row still fits and the next one makes the table grow.
    if ((used_ + 1) * 2 > slots_.size())
        grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = std::size_t(hash) & mask;; i = (i + 1) & mask) {
        if (!slots_[i].used()) {
            // A removed slot is still counted in used_, so taking it over must not count it twice.
            if (slots_[i].row == kEmpty)
                ++used_;
            slots_[i] = {checkOf(hash), row};
            return;
        }
    }
}

void TableIndex::grow()
{
    std::vector<Slot> old = std::move(slots_);
    std::size_t live = 0;
    for (const auto& s : old)
        live += s.used();
    std::size_t size = 64;
    // Sized by the live rows alone, since removal markers are not carried over: 32 live rows give
    // 256 slots, because 128 is below 33 * 4.
    while (size < (live + 1) * 4)
        size *= 2;
    slots_.assign(size, Slot{});
    used_ = 0;
    for (const auto& s : old)
        if (s.used())
            insert(s.check, s.row);
}

void TableIndex::build(const RowStore& store)
{
    slots_.clear();
    used_ = 0;
    std::size_t size = 64;
    while (size < store.size() * 2 + 2)
        size *= 2;
    slots_.assign(size, Slot{});
    for (RowId r = 0; r < store.size(); ++r)
        insert(hashOf(store, r), r);
}

void TableIndex::add(const RowStore& store, RowId row)
{
    insert(hashOf(store, row), row);
}

void TableIndex::remove(RowId row, uint64_t oldKeyHash)
{
    if (slots_.empty())
        return;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = std::size_t(oldKeyHash) & mask; slots_[i].row != kEmpty; i = (i + 1) & mask) {
        if (slots_[i].row == row && slots_[i].check == checkOf(oldKeyHash)) {
            // Marking the slot empty instead would end the probe for a row placed further along,
            // and that row would no longer be found.
            slots_[i].row = kRemoved;
            return;
        }
    }
}

// Needs one value for each indexed field, in the order of fields_. Rows come out in probe order,
// not in row order.
void TableIndex::find(const RowStore& store, const std::vector<std::string_view>& values,
                      std::vector<RowId>& rows) const
{
    rows.clear();
    if (slots_.empty())
        return;
    const uint64_t hash = hashOf(values);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = std::size_t(hash) & mask; slots_[i].row != kEmpty; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (!s.used() || s.check != checkOf(hash))
            continue;
        bool same = true;
        for (std::size_t f = 0; f < fields_.size() && same; ++f)
            same = store.value(s.row, fields_[f]) == values[f];
        if (same)
            rows.push_back(s.row);
    }
}

} // namespace vx
