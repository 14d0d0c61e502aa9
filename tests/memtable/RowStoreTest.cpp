// The rows of a table read back what was put in them, checked against a plain
// map of values after random additions, changes and removals. The texts are
// made to cross every way a value is kept: short texts (always in the row),
// a few long texts that many rows repeat (kept once, in the pool), and a field
// of long texts that are nearly all different, more of them than a field keeps
// in the pool, so that it stops taking new ones half way while the rows that
// point into the pool go on being changed. Rows are kept in a shorter form
// when their field numbers and lengths fit in a byte: a high field number and
// texts longer than 255 bytes move a row to the longer form and back.
#include "memtable/RowStore.h"
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace vx;

namespace {

using Model = std::vector<std::map<int, std::string>>;

std::map<int, std::string> readRow(const RowStore& store, RowId row)
{
    std::map<int, std::string> values;
    int last = -1;
    store.forEach(row, [&](int field, std::string_view text) {
        EXPECT_GT(field, last) << "fields out of order in row " << row;
        last = field;
        values.emplace(field, std::string(text));
    });
    return values;
}

// The field numbers the rows use, and some they never use.
const std::vector<int> kNumbers = {0, 1, 2, 3, 4, 5, 127, 128, 200, 300};

void expectSame(const RowStore& store, const Model& model)
{
    ASSERT_EQ(store.size(), model.size());
    for (RowId row = 0; row < model.size(); ++row) {
        ASSERT_EQ(readRow(store, row), model[row]) << "row " << row;
        for (int f : kNumbers) {
            auto it = model[row].find(f);
            ASSERT_EQ(store.value(row, f), it == model[row].end() ? std::string() : it->second)
                << "row " << row << " field " << f;
        }
    }
}

} // namespace

TEST(RowStore, ReadsBackWhatWasPutInAsAPlainMapWould)
{
    const std::vector<int> used = {0, 1, 2, 3, 4, 5, 200};
    std::mt19937 random(20261217);
    const std::vector<std::string> repeated = {
        "ContaCorrenteDespesa", "  EntidadeCTB    gen:Orgao  gen:UO  gen:UE  FonteRecursos       ",
        "Crédito Disponível", "SALDO INICIAL DO XML 1 DIFERENTE DO SALDO INICIAL DO XML 2"};
    int unique = 0;
    // Field 0: short; 1 and 2: repeated long texts; 3: nearly all different;
    // 4: a mix; 5 and 200: mostly empty. Field 3 is now and then longer than
    // 255 bytes, which its row holds itself once the field left the pool.
    auto textFor = [&](int field) -> std::string {
        switch (field) {
        case 0: return std::to_string(random() % 1000);
        case 1:
        case 2: return repeated[random() % repeated.size()];
        case 3:
            if (random() % 4 == 0) {
                // 254 to 257 bytes: on both sides of what a byte can tell.
                std::string t = std::to_string(++unique);
                t.resize(254 + random() % 4, 'x');
                return t;
            }
            return "   1     02    10    05    08    " + std::to_string(++unique) + "    31939445";
        case 4: return random() % 2 ? repeated[random() % repeated.size()] : "único " + std::to_string(++unique);
        default: return random() % 8 ? std::string() : repeated[0];
        }
    };

    {
        RowStore store;
        Model model;
        for (int step = 0; step < 24000; ++step) {
            std::vector<FieldChange> changes;
            const int count = int(random() % 4) + 1;
            for (int k = 0; k < count; ++k) {
                const int field = used[random() % used.size()];
                // Now and then a value is removed.
                changes.push_back({field, random() % 10 ? textFor(field) : std::string()});
            }
            const bool add = model.empty() || random() % 3 == 0;
            const RowId row = add ? RowId(model.size()) : RowId(random() % model.size());
            if (add) {
                ASSERT_EQ(store.add(changes), row);
                model.emplace_back();
            } else {
                store.update(row, changes);
            }
            for (const FieldChange& c : changes) {
                if (c.text.empty())
                    model[row].erase(c.field);
                else
                    model[row][c.field] = c.text;
            }
            if (step % 6000 == 5999)
                expectSame(store, model);
        }
        expectSame(store, model);

        // Rows dropped keep the others as they were.
        std::vector<bool> keep(model.size());
        Model kept;
        for (std::size_t r = 0; r < model.size(); ++r) {
            keep[r] = r % 3 != 1;
            if (keep[r])
                kept.push_back(model[r]);
        }
        store.keepOnly(keep);
        expectSame(store, kept);

        // An emptied store takes rows again.
        store.clear();
        EXPECT_EQ(store.add({{1, repeated[1]}, {3, repeated[2]}}), 0u);
        expectSame(store, Model{{{1, repeated[1]}, {3, repeated[2]}}});
    }
}
