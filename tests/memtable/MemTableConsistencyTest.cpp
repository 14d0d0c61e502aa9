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
                        " [Fonte = \"" + std::to_string(pick(30)) + "\"]" + std::string(std::size_t(pick(3)), ' '),
                        ""};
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
