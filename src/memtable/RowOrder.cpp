#include "memtable/RowOrder.h"
#include "core/SplitWork.h"
#include "memtable/FieldText.h"
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string_view>

namespace vx {

namespace {
constexpr int64_t nullKey = INT64_MIN;

int64_t integerKey(std::string_view v)
{
    if (v.empty())
        return nullKey;
    auto n = FieldText::parseInteger(v);
    return n ? *n : nullKey;
}

// Eight bytes of a text from `from` on, as a number read most significant
// byte first; bytes past the text's end count as zero.
uint64_t eightBytes(std::string_view text, std::size_t from)
{
    uint64_t bytes = 0;
    if (from + 8 <= text.size()) {
        const auto* p = reinterpret_cast<const unsigned char*>(text.data() + from);
        for (std::size_t b = 0; b < 8; ++b)
            bytes = (bytes << 8) | p[b];
        return bytes;
    }
    for (std::size_t b = 0; b < 8; ++b)
        bytes = (bytes << 8) | (from + b < text.size() ? static_cast<unsigned char>(text[from + b]) : 0u);
    return bytes;
}
} // namespace

RowOrder::RowOrder(const RowStore& store, const std::vector<FieldDef>& defs, std::vector<int> fields)
    : store_(store)
    , defs_(defs)
    , fields_(std::move(fields))
{}

int RowOrder::compareField(int field, RowId a, RowId b) const
{
    std::string_view va = store_.value(a, field);
    std::string_view vb = store_.value(b, field);
    if (defs_[field].type == FieldType::Integer) {
        int64_t ka = integerKey(va), kb = integerKey(vb);
        return ka < kb ? -1 : (ka > kb ? 1 : 0);
    }
    int c = va.compare(vb); // char_traits<char>::compare orders bytes as unsigned
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool RowOrder::before(RowId a, RowId b) const
{
    for (int f : fields_) {
        int c = compareField(f, a, b);
        if (c != 0)
            return c < 0;
    }
    return a < b;
}

std::vector<RowId> RowOrder::sorted() const
{
    std::vector<RowId> all(store_.size());
    std::iota(all.begin(), all.end(), RowId(0));
    return sorted(std::move(all));
}

std::vector<RowId> RowOrder::sorted(std::vector<RowId> subset) const
{
    // The sort works on positions in `subset`; rows with equal keys keep
    // their order there, which is the order of adding.
    const std::size_t n = subset.size();
    if (fields_.empty() || n < 2)
        return subset;
    // Rows often come mostly in order already (a saved analysis holds its
    // rows in the order they were added: the first file's in the key's order,
    // then the few that only the second file has). The rows in order at the
    // start are kept as they are; only the rest is sorted, then merged in.
    // Rows that come wholly in order (a file written in its key order) need
    // neither a sort nor the keys below, which take memory by the row.
    std::size_t inOrder = 1;
    while (inOrder < n && !before(subset[inOrder], subset[inOrder - 1]))
        ++inOrder;
    if (inOrder == n)
        return subset;
    std::vector<RowId> rows(n);
    std::iota(rows.begin(), rows.end(), RowId(0));

    // The keys are taken out of the rows once, field by field: a number to
    // compare first (an integer, or eight bytes of a text read as a number,
    // taken just after the beginning that all the field's texts share: record
    // names and accounts share long beginnings) and, for a text, where it is
    // and its length, for when those numbers are equal.
    const std::size_t k = fields_.size();
    std::vector<std::vector<uint64_t>> heads(k);
    std::vector<std::vector<const char*>> starts(k);
    std::vector<std::vector<uint32_t>> lengths(k);
    std::vector<std::size_t> shared(k, 0);
    std::vector<bool> isText(k);
    // Each loop over the rows runs in two halves at once on a large table.
    const std::string task = "ordenar a tabela";
    for (std::size_t i = 0; i < k; ++i) {
        const int field = fields_[i];
        isText[i] = defs_[field].type != FieldType::Integer;
        heads[i].resize(n);
        if (!isText[i]) {
            SplitWork::inTwo(0, n, task, [&](std::size_t from, std::size_t to) {
                for (std::size_t r = from; r < to; ++r)
                    heads[i][r] = uint64_t(integerKey(store_.value(subset[r], field))) ^ (uint64_t(1) << 63);
            });
            continue;
        }
        starts[i].resize(n);
        lengths[i].resize(n);
        const std::string_view first = store_.value(subset[0], field);
        std::size_t commonOfHalf[2] = {first.size(), first.size()};
        const std::size_t mid = SplitWork::inTwo(0, n, task, [&](std::size_t from, std::size_t to) {
            std::size_t common = first.size();
            for (std::size_t r = from; r < to; ++r) {
                std::string_view v = store_.value(subset[r], field);
                starts[i][r] = v.data();
                lengths[i][r] = static_cast<uint32_t>(v.size());
                std::size_t j = 0;
                const std::size_t limit = std::min(common, v.size());
                while (j < limit && v[j] == first[j])
                    ++j;
                common = j;
            }
            commonOfHalf[from == 0 ? 0 : 1] = common;
        });
        const std::size_t common = mid == n ? commonOfHalf[0] : std::min(commonOfHalf[0], commonOfHalf[1]);
        shared[i] = common;
        SplitWork::inTwo(0, n, task, [&](std::size_t from, std::size_t to) {
            for (std::size_t r = from; r < to; ++r)
                heads[i][r] = eightBytes(std::string_view(starts[i][r], lengths[i][r]), common);
        });
    }
    const auto textOf = [&](RowId r, std::size_t i) { return std::string_view(starts[i][r], lengths[i][r]); };

    const auto before = [&](RowId a, RowId b) {
        for (std::size_t i = 0; i < k; ++i) {
            const uint64_t ha = heads[i][a], hb = heads[i][b];
            if (ha != hb)
                return ha < hb;
            if (!isText[i])
                continue;
            const std::string_view ta = textOf(a, i), tb = textOf(b, i);
            const std::size_t la = ta.size(), lb = tb.size();
            const std::size_t seen = shared[i] + 8;
            if (la <= seen || lb <= seen) {
                // One text ends within the bytes compared: the shorter one first.
                if (la != lb)
                    return la < lb;
                continue;
            }
            // string_view::compare orders bytes as unsigned: UTF-8 by code point.
            int c = ta.substr(seen).compare(tb.substr(seen));
            if (c != 0)
                return c < 0;
        }
        return a < b; // equal keys: the order of adding
    };

    const std::size_t sortFrom = inOrder >= n / 2 ? inOrder : 0;

    // A three-way radix quicksort (multikey quicksort): rows are split by one
    // field's head, then by eight bytes of the text at a time, so that the
    // long beginnings that many texts share are read once per row instead of
    // once per comparison. The order is exactly that of `before`.
    struct Range {
        std::size_t lo, hi; // rows[lo, hi) are equal on the fields before `field`...
        std::size_t field;
        std::size_t depth; // ...and on the first `depth` bytes of it; kHead: not even on its head
    };
    constexpr std::size_t kHead = SIZE_MAX;
    constexpr std::size_t kSmall = 16;
    // Eight bytes of a text from some place, as a number, and how many of
    // them the text has: a text that ends sooner comes first.
    struct Cut {
        uint64_t bytes = 0;
        std::size_t count = 0;
        bool operator<(const Cut& o) const { return bytes != o.bytes ? bytes < o.bytes : count < o.count; }
    };
    const auto cutAt = [&](RowId r, std::size_t f, std::size_t depth) {
        const std::string_view t = textOf(r, f);
        return Cut{eightBytes(t, depth), depth < t.size() ? std::min<std::size_t>(8, t.size() - depth) : 0};
    };
    const auto sortRange = [&](std::size_t begin, std::size_t end) {
        std::vector<Range> work{{begin, end, 0, kHead}};
        while (!work.empty()) {
            Range range = work.back();
            work.pop_back();
            for (;;) {
                const std::size_t lo = range.lo, hi = range.hi, f = range.field;
                if (hi - lo < 2)
                    break;
                if (f == k) {
                    std::sort(rows.begin() + long(lo), rows.begin() + long(hi)); // equal keys: order of adding
                    break;
                }
                if (hi - lo <= kSmall) {
                    std::sort(rows.begin() + long(lo), rows.begin() + long(hi), before);
                    break;
                }
                // The value each row is split by: the head, or a byte of the text.
                const bool byHead = range.depth == kHead;
                const auto valueOf = [&](RowId r) { return byHead ? Cut{heads[f][r], 8} : cutAt(r, f, range.depth); };
                const Cut a = valueOf(rows[lo]), b = valueOf(rows[lo + (hi - lo) / 2]), c = valueOf(rows[hi - 1]);
                const Cut pivot = std::max(std::min(a, b), std::min(std::max(a, b), c)); // median of three
                // Dutch flag partition: [lo, lt) below, [lt, gt) equal, [gt, hi) above.
                std::size_t lt = lo, i = lo, gt = hi;
                while (i < gt) {
                    const Cut v = valueOf(rows[i]);
                    if (v < pivot)
                        std::swap(rows[lt++], rows[i++]);
                    else if (pivot < v)
                        std::swap(rows[i], rows[--gt]);
                    else
                        ++i;
                }
                work.push_back({lo, lt, f, range.depth});
                work.push_back({gt, hi, f, range.depth});
                // The equal rows go on with what comes next.
                range.lo = lt;
                range.hi = gt;
                if (byHead) {
                    if (!isText[f]) {
                        range.field = f + 1;
                        range.depth = kHead;
                        continue;
                    }
                    // Equal heads: the texts agree up to the head's end, unless one ends before.
                    std::size_t from = shared[f] + 8;
                    for (std::size_t j = lt; j < gt && from > shared[f]; ++j)
                        if (lengths[f][rows[j]] < from)
                            from = shared[f];
                    range.depth = from;
                } else if (pivot.count < 8) {
                    // The texts end here, all the same: the next field decides.
                    range.field = f + 1;
                    range.depth = kHead;
                } else {
                    range.depth += 8;
                }
            }
        }
    };
    // Two halves sorted at once are merged: the order is total, so the
    // result is the same.
    const std::size_t half = SplitWork::inTwo(sortFrom, n, task, sortRange);
    if (half < n)
        std::inplace_merge(rows.begin() + long(sortFrom), rows.begin() + long(half), rows.end(), before);
    if (sortFrom > 0)
        std::inplace_merge(rows.begin(), rows.begin() + long(sortFrom), rows.end(), before);
    for (RowId& r : rows)
        r = subset[r];
    return rows;
}

} // namespace vx
