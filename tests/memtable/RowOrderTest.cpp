// The order of a table's rows checked against a plain stable sort with the
// row comparison, on keys made to catch a fast sort that looks at too few
// bytes: long shared beginnings, texts that are prefixes of one another,
// bytes above 127, zero bytes, empty texts, repeated keys, integers with
// nulls and negative numbers, groups both below and above the size at which
// the sort changes method, rows that come mostly or wholly in order, and
// tables large enough to be sorted in two halves at once.
#include "memtable/RowOrder.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <numeric>
#include <random>

using namespace vx;

namespace {

std::string randomText(std::mt19937& random, std::size_t sharedLength)
{
    static const std::vector<std::string> pieces = {"", "a", "ab", "b", std::string("\0", 1), "\xC3\xA7", "\xFF", " "};
    std::string text(sharedLength, 'x');
    const std::size_t parts = random() % 4;
    for (std::size_t i = 0; i < parts; ++i)
        text += pieces[random() % pieces.size()];
    return text;
}

} // namespace

TEST(RowOrder, SortedAgreesWithAStableSortByTheRowComparison)
{
    const std::vector<FieldDef> defs = {
        {"NUM", FieldType::Integer, 0}, {"TAG", FieldType::String, 40}, {"TEXTO", FieldType::String, 200}};
    const struct {
        const char* name;
        std::vector<int> fields;
        std::size_t rows;
        std::size_t shared;      // length of the beginning every TEXTO shares
        std::size_t inOrder = 0; // how many rows are added first in the order sought
    } cases[] = {
        {"small, text first", {2, 1}, 12, 3},
        {"integer then texts", {0, 1, 2}, 3000, 0},
        {"long shared beginning", {2, 0}, 3000, 20},
        {"beginning shorter than the head", {1, 2}, 3000, 5},
        {"integer only", {0}, 500, 0},
        {"in order, then a tail with repeated keys", {0, 1, 2}, 3000, 0, 2800},
        {"in order, then a long tail", {1, 2}, 3000, 5, 1600},
        {"all in order", {2, 0}, 3000, 20, 3000},
        {"sorted in two halves", {0, 1, 2}, 80000, 3},
        {"in order, then a tail sorted in two halves", {1, 2}, 100000, 5, 20000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(42);
        const auto fill = [&](RowStore& into, std::size_t count) {
            for (std::size_t r = 0; r < count; ++r) {
                const int kind = int(random() % 6);
                std::string num = kind == 0 ? "" : std::to_string(int(random() % 21) - 10);
                into.add({{0, num}, {1, randomText(random, 0)}, {2, randomText(random, c.shared)}});
            }
        };
        RowStore store;
        if (c.inOrder > 0) {
            RowStore first;
            fill(first, c.inOrder);
            for (RowId r : RowOrder(first, defs, c.fields).sorted())
                store.add({{0, std::string(first.value(r, 0))},
                           {1, std::string(first.value(r, 1))},
                           {2, std::string(first.value(r, 2))}});
            RowStore tail;
            fill(tail, c.rows - c.inOrder);
            for (RowId r = 0; r < tail.size(); ++r)
                store.add({{0, std::string(tail.value(r, 0))},
                           {1, std::string(tail.value(r, 1))},
                           {2, std::string(tail.value(r, 2))}});
        } else {
            fill(store, c.rows);
        }
        const RowOrder order(store, defs, c.fields);
        std::vector<RowId> expected(c.rows);
        std::iota(expected.begin(), expected.end(), RowId(0));
        std::stable_sort(expected.begin(), expected.end(), [&](RowId a, RowId b) { return order.before(a, b); });
        EXPECT_EQ(order.sorted(), expected);

        // Some of the rows only (every third): the same order among them.
        std::vector<RowId> some, someExpected;
        for (RowId r = 0; r < c.rows; r += 3)
            some.push_back(r);
        for (RowId r : expected)
            if (r % 3 == 0)
                someExpected.push_back(r);
        EXPECT_EQ(order.sorted(some), someExpected);
    }
}
