#include "memtable/RowOrder.h"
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
} // namespace

RowOrder::RowOrder(const RowStore& store, const std::vector<FieldDef>& defs, std::vector<int> fields)
    : store_(store), defs_(defs), fields_(std::move(fields))
{
}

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
    const std::size_t n = store_.size();
    std::vector<RowId> rows(n);
    std::iota(rows.begin(), rows.end(), RowId(0));
    if (fields_.empty())
        return rows;

    // Take the keys out of the rows once, so that the sort compares plain
    // values instead of searching the row buffers at every step.
    const std::size_t k = fields_.size();
    std::vector<std::string_view> text(n * k);
    std::vector<int64_t> number(n * k);
    for (RowId r = 0; r < n; ++r) {
        for (std::size_t i = 0; i < k; ++i) {
            std::string_view v = store_.value(r, fields_[i]);
            if (defs_[fields_[i]].type == FieldType::Integer)
                number[r * k + i] = integerKey(v);
            else
                text[r * k + i] = v;
        }
    }
    std::vector<bool> isInt(k);
    for (std::size_t i = 0; i < k; ++i)
        isInt[i] = defs_[fields_[i]].type == FieldType::Integer;

    std::sort(rows.begin(), rows.end(), [&](RowId a, RowId b) {
        const std::size_t ia = std::size_t(a) * k, ib = std::size_t(b) * k;
        for (std::size_t i = 0; i < k; ++i) {
            if (isInt[i]) {
                if (number[ia + i] != number[ib + i])
                    return number[ia + i] < number[ib + i];
            } else {
                int c = text[ia + i].compare(text[ib + i]);
                if (c != 0)
                    return c < 0;
            }
        }
        return a < b; // equal keys: the order of adding
    });
    return rows;
}

} // namespace vx
