#include "memtable/RowStore.h"
#include <algorithm>
#include <cstring>

namespace vx {

// The layout of a row buffer is described in the header. A row without
// values has no buffer at all. A buffer is made to the row's size: a row that
// grows (the second file's columns of a comparison row about double it) gets
// a new one, which no spare room of a reasonable size would have avoided.

void RowStore::clear()
{
    rows_.clear();
    rows_.shrink_to_fit();
    pool_.clear();
}

void RowStore::entries(RowId row, std::vector<Entry>& out) const
{
    out.clear();
    walk(rows_[row].get(), [&](uint16_t f, const char* data, uint16_t len) {
        uint32_t pooled = kNotPooled;
        if (f & kPooled)
            std::memcpy(&pooled, data, 4);
        out.push_back({f & kFieldBits, text(f, data, len), pooled});
        return true;
    });
}

void RowStore::encode(RowBuffer& row, std::vector<Entry>& values)
{
    if (values.empty()) {
        row.reset();
        return;
    }
    const std::size_t n = values.size();
    bool compact = true;
    std::size_t bytes = 0;
    for (Entry& v : values) {
        if (v.pooled == kNotPooled) {
            if (const std::optional<uint32_t> number = pool_.share(v.field, v.text))
                v.pooled = *number;
        }
        const std::size_t len = v.pooled == kNotPooled ? v.text.size() : 4;
        compact = compact && v.field < 0x80 && len < 0x100;
        bytes += len;
    }
    const std::size_t total = headerSize(n, compact) + bytes;
    // The values may point into the row's own buffer: write into a fresh one
    // when it is too small, else into a scratch copy first.
    RowBuffer fresh;
    char* p;
    std::vector<char>& scratch = scratch_;
    const bool inPlace = row && capacity(row.get()) >= total;
    if (inPlace) {
        scratch.resize(total);
        p = scratch.data();
    } else {
        // The allocator hands out sixteen bytes at a time: the room up to
        // there is the row's to grow into.
        const std::size_t cap = (total + 15) & ~std::size_t(15);
        p = new char[cap];
        auto c = static_cast<uint32_t>(cap);
        std::memcpy(p, &c, 4);
        fresh.reset(p);
    }
    const auto count = static_cast<uint16_t>(n | (compact ? kCompact : 0));
    std::memcpy(p + 4, &count, 2);
    char* data = p + headerSize(n, compact);
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& v = values[i];
        const bool pooled = v.pooled != kNotPooled;
        const std::size_t len = pooled ? 4 : v.text.size();
        if (compact) {
            p[6 + i] = static_cast<char>(v.field | (pooled ? kCompactPooled : 0));
            p[6 + n + i] = static_cast<char>(static_cast<unsigned char>(len));
        } else {
            auto f = static_cast<uint16_t>(v.field | (pooled ? kPooled : 0));
            auto l = static_cast<uint16_t>(len);
            std::memcpy(p + 6 + i * 2, &f, 2);
            std::memcpy(p + 6 + n * 2 + i * 2, &l, 2);
        }
        std::memcpy(data, pooled ? static_cast<const void*>(&v.pooled) : v.text.data(), len);
        data += len;
    }
    if (inPlace) {
        std::memcpy(row.get() + 4, p + 4, total - 4);
    } else {
        row.reset();
        row = std::move(fresh);
    }
}

RowId RowStore::add(const FieldChange* changes, std::size_t count)
{
    rows_.emplace_back();
    RowId id = static_cast<RowId>(rows_.size() - 1);
    update(id, changes, count);
    return id;
}

RowId RowStore::addSorted(const std::vector<std::pair<int, std::string_view>>& values)
{
    std::vector<Entry>& entries = entries_;
    entries.clear();
    for (const auto& [field, text] : values)
        entries.push_back({field, text, kNotPooled});
    rows_.emplace_back();
    encode(rows_.back(), entries);
    return static_cast<RowId>(rows_.size() - 1);
}

void RowStore::update(RowId row, const FieldChange* changes, std::size_t count)
{
    // Merge the row's values (in field order) with the changes (the last change
    // of a field wins), dropping empty values.
    std::vector<Entry>& values = entries_;
    entries(row, values);
    for (std::size_t k = 0; k < count; ++k) {
        const FieldChange& c = changes[k];
        auto it =
            std::lower_bound(values.begin(), values.end(), c.field, [](const Entry& a, int f) { return a.field < f; });
        if (it != values.end() && it->field == c.field) {
            if (c.text.empty())
                values.erase(it);
            else
                *it = {c.field, c.text, kNotPooled};
        } else if (!c.text.empty()) {
            values.insert(it, {c.field, c.text, kNotPooled});
        }
    }
    encode(rows_[row], values);
}

void RowStore::keepOnly(const std::vector<bool>& keep)
{
    std::size_t out = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (i < keep.size() && keep[i])
            rows_[out++] = std::move(rows_[i]);
        else
            rows_[i].reset();
    }
    rows_.resize(out);
}

} // namespace vx
