// A long mixed run of appends, edits (of key fields too), locates and order
// changes, checked step by step against a plain list of rows: catches a hash
// index or an ordered view that falls out of step with the rows.
#include "TableFixtures.h"
#include "memtable/MemTable.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <random>

using namespace vx;

namespace {

struct PlainRow {
    std::string tag, conta, corrente, saldo;
};

bool plainBefore(const PlainRow& a, const PlainRow& b)
{
    return std::tie(a.tag, a.conta, a.corrente) < std::tie(b.tag, b.conta, b.corrente);
}

// Accounts 10 to 69 in order, then `more`.
std::vector<int> manyThen(std::vector<int> more)
{
    std::vector<int> accounts;
    for (int a = 10; a < 70; ++a)
        accounts.push_back(a);
    accounts.insert(accounts.end(), more.begin(), more.end());
    return accounts;
}

} // namespace

TEST(MemTableConsistency, LocateAndOrderAgreeWithAPlainListAfterManyChanges)
{
    MemTable t("CdsCompara");
    t.setFieldDefs(vx::test::currentFields());
    t.createDataSet();
    t.setIndexFieldNames("TAG;CONTA;CORRENTE");
    const std::vector<int> key = {t.field("TAG"), t.field("CONTA"), t.field("CORRENTE")};
    const int saldo = t.field("SALDOINICIAL1");

    // Texts with long shared beginnings, prefixes of one another and accents,
    // so that ordering must look past the first bytes.
    const std::vector<std::string> tags = {"ContaCorrenteFonte", "ContaCorrenteDisponibilidade",
                                           "ContaCorrenteDisponibilidadeX", "ContaCorrente", "Conta\xC3\xA7"};
    std::mt19937 random(12345);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    auto makeKey = [&] {
        return PlainRow{tags[std::size_t(pick(int(tags.size())))], std::to_string(111 + pick(40)),
                        " [Fonte = \"" + std::to_string(pick(30)) + "\"]" + std::string(std::size_t(pick(3)), ' '), ""};
    };

    std::vector<PlainRow> plain; // in the order of adding
    for (int step = 0; step < 4000; ++step) {
        PlainRow k = makeKey();
        bool found = t.locate(key, {k.tag, k.conta, k.corrente});
        auto it = std::find_if(plain.begin(), plain.end(), [&](const PlainRow& r) {
            return r.tag == k.tag && r.conta == k.conta && r.corrente == k.corrente;
        });
        ASSERT_EQ(found, it != plain.end()) << "step " << step;
        std::string value = std::to_string(step);
        if (found) {
            ASSERT_EQ(t.value(saldo), it->saldo) << "step " << step;
            t.edit();
            if (pick(5) == 0) { // move the row to another key
                PlainRow moved = makeKey();
                t.setValue(key[1], moved.conta);
                t.setValue(key[2], moved.corrente);
                it->conta = moved.conta;
                it->corrente = moved.corrente;
            }
            t.setValue(saldo, value);
            it->saldo = value;
            t.post();
        } else {
            t.append();
            t.setValue(key[0], k.tag);
            t.setValue(key[1], k.conta);
            t.setValue(key[2], k.corrente);
            t.setValue(saldo, value);
            k.saldo = value;
            plain.push_back(k);
            if (pick(2) == 0)
                t.post(); // else the next move commits it
        }
        if (step % 500 == 499) {
            t.post(); // an appended row still open is not shown yet
            std::vector<PlainRow> sorted = plain;
            std::stable_sort(sorted.begin(), sorted.end(), plainBefore);
            ASSERT_EQ(t.recordCount(), int(sorted.size()));
            for (int i = 0; i < t.recordCount(); ++i) {
                ASSERT_EQ(t.valueAt(i, saldo), sorted[std::size_t(i)].saldo) << "row " << i << " step " << step;
                ASSERT_EQ(t.valueAt(i, key[0]), sorted[std::size_t(i)].tag);
            }
        }
    }
}

// Rows appended in key order are placed as they come; rows appended out of
// order are put in their place when the rows are next shown. Whatever the
// order of adding, where the rows are looked at in between, the filter, or a
// reload of the saved table, they must show as a stable sort by key.
TEST(MemTableConsistency, AppendedRowsShowInKeyOrderWhateverTheOrderOfAdding)
{
    const struct {
        const char* name;
        std::vector<int> accounts; // CONTACONTABIL of each appended row, in the order of adding
        int lookEvery;             // rows shown after every so many appends (0: only at the end)
        bool filtered;
    } cases[] = {
        {"in order", {1, 2, 3, 4, 5, 6}, 0, false},
        {"reversed", {6, 5, 4, 3, 2, 1}, 0, false},
        {"a few out of order, looked at in between", {1, 2, 9, 3, 4, 0, 5, 7, 6, 8}, 3, false},
        {"equal keys keep the order of adding", {3, 1, 3, 2, 1, 3, 2}, 2, false},
        {"out of order under a filter", {5, 1, 8, 2, 9, 3, 7}, 2, true},
        {"a few rows out of order after many in order", manyThen({5, 30, 25}), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemTable t("CdsCompara");
        t.setFieldDefs(vx::test::ledgerFields());
        t.createDataSet();
        t.setIndexFieldNames("ENTIDADE;CONTACONTABIL");
        t.setFilterText("SITUACAO = 'DF'");
        t.setFiltered(c.filtered);
        // A first batch, then the table emptied, as each comparison does.
        vx::test::addRow(t, {{"ENTIDADE", "1"}, {"CONTACONTABIL", "x"}});
        t.first();
        t.emptyDataSet();

        struct Added {
            std::string account, order, situacao;
        };
        std::vector<Added> added;
        for (std::size_t i = 0; i < c.accounts.size(); ++i) {
            const Added row{"11" + std::to_string(c.accounts[i]), std::to_string(i), i % 2 ? "DF" : "OK"};
            vx::test::addRow(t,
                             {{"ENTIDADE", "1"},
                              {"CONTACONTABIL", row.account},
                              {"NOME_CONPLA", row.order},
                              {"SITUACAO", row.situacao}});
            added.push_back(row);
            if (c.lookEvery && (i + 1) % std::size_t(c.lookEvery) == 0)
                t.first();
        }
        std::vector<Added> expected;
        for (const Added& row : added)
            if (!c.filtered || row.situacao == "DF")
                expected.push_back(row);
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Added& a, const Added& b) { return a.account < b.account; });
        std::vector<std::string> expectedOrder;
        for (const Added& row : expected)
            expectedOrder.push_back(row.order);
        EXPECT_EQ(vx::test::shownColumn(t, "NOME_CONPLA"), expectedOrder);

        // Walking the rows sees the same order.
        std::vector<std::string> walked;
        for (t.first(); !t.eof(); t.next())
            walked.emplace_back(t.value("NOME_CONPLA"));
        EXPECT_EQ(walked, expectedOrder);

        // The saved table loaded again into it shows its rows in order as well.
        const std::string saved = t.saveToString();
        t.loadFromString(saved);
        EXPECT_EQ(vx::test::shownColumn(t, "NOME_CONPLA"), expectedOrder);
    }
}

TEST(MemTableConsistency, ManyLookupsAtOnceFindWhatEachLookupFinds)
{
    // Enough keys for the lookups to run in two halves at once; an integer
    // key written with blanks, one that is not a number, keys on no row, and
    // keys that several rows hold (the first in the table's order is found).
    MemTable t("CdsCompara");
    t.setFieldDefs(vx::test::ledgerFields());
    t.createDataSet();
    t.setIndexFieldNames("ENTIDADE;CONTACONTABIL");
    std::mt19937 random(7);
    for (int r = 0; r < 30000; ++r)
        vx::test::addRow(t,
                         {{"ENTIDADE", std::to_string(random() % 5)},
                          {"CONTACONTABIL", std::to_string(100000 + random() % 20000)},
                          {"SALDOINICIAL1", std::to_string(r)}});
    const std::vector<int> key = {t.field("ENTIDADE"), t.field("CONTACONTABIL")};
    std::vector<std::pair<std::string, std::string>> keys;
    for (int i = 0; i < 70000; ++i) {
        const unsigned kind = random() % 10;
        std::string entity = kind == 0 ? " " + std::to_string(random() % 5)
            : kind == 1                ? "x"
                                       : std::to_string(random() % 7);
        keys.emplace_back(std::move(entity), std::to_string(100000 + random() % 24000));
    }
    const std::vector<int64_t> many =
        t.findRows(key, keys.size(), [&](std::size_t i, std::vector<std::string_view>& v) {
            v[0] = keys[i].first;
            v[1] = keys[i].second;
        });
    ASSERT_EQ(many.size(), keys.size());
    int found = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        ASSERT_EQ(many[i], t.findRow(key, {keys[i].first, keys[i].second})) << i;
        found += many[i] >= 0;
    }
    EXPECT_GT(found, 1000);
    EXPECT_LT(found, 60000);
}
