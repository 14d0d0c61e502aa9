// The cursor, locate, order and filter as the comparison windows use them.
#include "TableFixtures.h"
#include "core/Errors.h"
#include "memtable/MemTable.h"
#include <gtest/gtest.h>
#include <array>

using namespace vx;
using vx::test::addRow;
using vx::test::shownColumn;
using Strings = std::vector<std::string>;

namespace {

// A ledger comparison table holding rows given as (entity, account, situation, type).
void fillLedger(MemTable& t, const std::vector<std::array<const char*, 4>>& rows)
{
    t.setFieldDefs(vx::test::ledgerFields());
    t.createDataSet();
    for (const auto& r : rows)
        addRow(t, {{"ENTIDADE", r[0]}, {"CONTACONTABIL", r[1]}, {"SITUACAO", r[2]}, {"TIPOCONTA", r[3]}});
}

} // namespace

// Nothing here calls post(): a row opened by append() is counted only once a cursor move has
// committed it, and the move keeps the values already set.
TEST(MemTableCursor, MovingToTheFirstRowCommitsTheOpenRow)
{
    MemTable t("CdsArq1");
    t.setFieldDefs(vx::test::ledgerFields());
    t.createDataSet();
    t.append();
    t.setValue("CONTACONTABIL", "111");
    EXPECT_EQ(t.recordCount(), 0); // still open
    t.first();
    EXPECT_FALSE(t.editing());
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.value("CONTACONTABIL"), "111");

    // next() and locate() commit an open row too; cancel() drops it.
    t.append();
    t.setValue("CONTACONTABIL", "222");
    t.next();
    t.append();
    t.setValue("CONTACONTABIL", "333");
    // The open row 333 is committed before the search, and the cursor then rests on 111. That is
    // the position the cancelled append has to return to below.
    EXPECT_TRUE(t.locate({t.field("CONTACONTABIL")}, {"111"}));
    t.append();
    t.setValue("CONTACONTABIL", "444");
    t.cancel();
    EXPECT_EQ(shownColumn(t, "CONTACONTABIL"), (Strings{"111", "222", "333"}));
    EXPECT_EQ(t.value("CONTACONTABIL"), "111"); // the row current before the append
}

TEST(MemTableCursor, WalkingVisitsEveryShownRowOnceAndStopsAtTheEnd)
{
    MemTable t("CdsCompara");
    fillLedger(t, {{"1", "A", "", ""}, {"1", "B", "", ""}, {"1", "C", "", ""}});
    Strings seen;
    for (t.first(); !t.eof(); t.next())
        seen.emplace_back(t.value("CONTACONTABIL"));
    EXPECT_EQ(seen, (Strings{"A", "B", "C"}));
    // Record numbers start at 1. Stepping past the last row sets eof() but leaves the cursor on
    // that row, so the number is 3 and not 4.
    EXPECT_EQ(t.recNo(), 3);

    t.emptyDataSet();
    // With no rows first() sets eof() at once, so a loop like the one above runs zero times, and
    // reading a value gives empty text instead of throwing.
    t.first();
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.recNo(), 0);
    EXPECT_EQ(t.value("CONTACONTABIL"), "");
}

TEST(MemTableCursor, LocateMatchesEveryFieldExactly)
{
    MemTable t("CdsCompara");
    fillLedger(t,
               {{"1", "111", "", ""},
                {"1", "111 ", "", ""},
                {"2", "111", "", ""},
                {"1", "ABC", "", ""},
                {"1", "abc", "", ""},
                {"1", "", "", ""}});
    const std::vector<int> key = {t.field("ENTIDADE"), t.field("CONTACONTABIL")};
    struct Case {
        const char* entity;
        const char* account;
        int expectedRecNo; // 0: not found
    };
    // Text must match byte for byte, so '111' and '111 ' are two different rows and Abc matches
    // neither ABC nor abc. The integer field compares numbers, so ' 2' finds entity 2, while x,
    // which is no number, gives not found rather than a conversion error.
    const Case cases[] = {
        {"1", "111", 1}, {"1", "111 ", 2}, {"2", "111", 3}, {" 2", "111", 3}, // integers as numbers
        {"1", "ABC", 4}, {"1", "abc", 5},  {"1", "Abc", 0}, {"3", "111", 0},  {"1", " 111", 0},
        {"x", "111", 0}, {"", "111", 0},   {"1", "", 6}, // an empty key value is hashed and found like any other
    };
    for (const auto& c : cases) {
        // moveToView counts from 0 and recNo from 1, so each case starts on row 5, and a failed
        // search must still report 5.
        t.moveToView(4);
        bool found = t.locate(key, {c.entity, c.account});
        EXPECT_EQ(found, c.expectedRecNo != 0) << c.entity << "/" << c.account;
        EXPECT_EQ(t.recNo(), found ? c.expectedRecNo : 5) << "a failed locate leaves the cursor alone";
    }
}

TEST(MemTableCursor, LocateFollowsEditsAndAppendsAndPrefersTheFirstRowInOrder)
{
    MemTable t("CdsArq1");
    t.setFieldDefs(vx::test::currentFields());
    t.createDataSet();
    t.setIndexFieldNames("TAG;CONTA;CORRENTE");
    const std::vector<int> key = {t.field("TAG"), t.field("CONTA"), t.field("CORRENTE")};
    addRow(t, {{"TAG", "T"}, {"CONTA", "2"}, {"CORRENTE", "x"}, {"SALDOINICIAL1", "first"}});
    ASSERT_TRUE(t.locate(key, {"T", "2", "x"})); // builds the index
    addRow(t, {{"TAG", "T"}, {"CONTA", "1"}, {"CORRENTE", "y"}});
    EXPECT_TRUE(t.locate(key, {"T", "1", "y"})); // a row added after the index was built

    // The last locate left the cursor on T/1/y, so this edit changes that row. Its CONTA goes from
    // 1 to 3: the old key must stop matching and the new one must start.
    t.edit();
    t.setValue("CONTA", "3");
    t.post();
    EXPECT_FALSE(t.locate(key, {"T", "1", "y"}));
    EXPECT_TRUE(t.locate(key, {"T", "3", "y"}));

    // Duplicates: the one shown first wins, whatever the order of adding.
    addRow(t, {{"TAG", "T"}, {"CONTA", "2"}, {"CORRENTE", "x"}, {"SALDOINICIAL1", "second"}});
    // Both rows have the key T/2/x, and equal keys keep the order of adding, so 'first' stands
    // ahead of 'second'.
    ASSERT_TRUE(t.locate(key, {"T", "2", "x"}));
    EXPECT_EQ(t.value("SALDOINICIAL1"), "first");

    // Locate ignores the filter: a hidden row is found and can be edited.
    t.setFilterText("SALDOINICIAL1 = 'second'");
    t.setFiltered(true);
    ASSERT_TRUE(t.locate(key, {"T", "3", "y"}));
    // The row found is hidden by the filter, so it has no number among the shown rows and recNo is
    // 0, yet it is the current row that edit() opens.
    EXPECT_EQ(t.recNo(), 0);
    t.edit();
    t.setValue("SALDOFINAL1", "9");
    t.post();
    t.setFiltered(false);
    ASSERT_TRUE(t.locate(key, {"T", "3", "y"}));
    EXPECT_EQ(t.value("SALDOFINAL1"), "9");
}

TEST(MemTableCursor, OrderIsByBytesAndNumbersAndKeepsEqualKeysInTheOrderOfAdding)
{
    MemTable t("CdsCompara");
    fillLedger(t,
               {{"2", "B", "r1", ""},
                {"", "z", "r2", ""},
                {"10", "a", "r3", ""},
                {"2", "\xC3\xA1", "r4", ""}, // "á" comes after every ASCII letter
                {"2", "B", "r5", ""},
                {"-1", "a", "r6", ""},
                {"2", "a", "r7", ""},
                {"2", "B", "r8", ""}});
    t.setIndexFieldNames("ENTIDADE;CONTACONTABIL");
    // An empty ENTIDADE sorts before the numbers, then come -1, 2 and 10 by value; as text 10
    // would come before 2. Within entity 2, B (0x42) precedes a (0x61), and á starts with 0xC3.
    // The three rows 2/B keep their order r1, r5, r8.
    EXPECT_EQ(shownColumn(t, "SITUACAO"), (Strings{"r2", "r6", "r1", "r5", "r8", "r7", "r4", "r3"}));

    // Rows added later fall into place, before or after the others.
    addRow(t, {{"ENTIDADE", "2"}, {"CONTACONTABIL", "B"}, {"SITUACAO", "r9"}});
    // Entity 99 goes last although its account A is the smallest by bytes: the second field counts
    // only between rows with equal first fields.
    addRow(t, {{"ENTIDADE", "99"}, {"CONTACONTABIL", "A"}, {"SITUACAO", "rA"}});
    EXPECT_EQ(shownColumn(t, "SITUACAO"), (Strings{"r2", "r6", "r1", "r5", "r8", "r9", "r7", "r4", "r3", "rA"}));

    // Back to the order of adding.
    t.setIndexFieldNames("");
    EXPECT_EQ(shownColumn(t, "SITUACAO"), (Strings{"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "rA"}));
}

TEST(MemTableCursor, FiltersOfTheWindowsShowTheRightRows)
{
    MemTable t("CdsCompara");
    fillLedger(t,
               {{"1", "a", "DF", "A"},
                {"1", "b", "", "A"},
                {"1", "c", "DF", "S"},
                {"1", "d", "", ""},
                {"1", "e", "df", "A"},
                {"1", "f", "DF", "a"}});
    struct Case {
        const char* filter;
        Strings rows;
    };
    // Field names are read in any case, but quoted values are not: 'DF' leaves out the df of row
    // e, and 'A' the lower-case a of row f. An empty filter hides nothing even when switched on.
    const Case cases[] = {
        {"TIPOCONTA = 'A' ", {"a", "b", "e"}},
        {"SITUACAO = 'DF'", {"a", "c", "f"}},
        {"SITUACAO = 'DF' AND TIPOCONTA = 'A' ", {"a"}},
        {"", {"a", "b", "c", "d", "e", "f"}},
        {"  situacao='DF'   and   TipoConta = 'A'", {"a"}}, // free blanks, any case
        {"SITUACAO = ''", {"b", "d"}},
    };
    for (const auto& c : cases) {
        t.setFilterText(c.filter);
        t.setFiltered(true);
        EXPECT_EQ(shownColumn(t, "CONTACONTABIL"), c.rows) << c.filter;
        EXPECT_EQ(t.recNo(), c.rows.empty() ? 0 : 1) << "a filter change moves to the first row";
    }
    t.setFiltered(false);
    EXPECT_EQ(t.recordCount(), 6);
}

TEST(MemTableCursor, AFilterItCannotReadIsRefusedAndTheOldOneStays)
{
    MemTable t("CdsCompara");
    fillLedger(t, {{"1", "a", "DF", "A"}, {"1", "b", "", "A"}});
    t.setFilterText("SITUACAO = 'DF'");
    t.setFiltered(true);
    // The readable form is field = 'value', with terms joined by AND. The list covers an open
    // quote, a wrong operator, OR, an unknown field, a bare value, a missing operator, field or
    // last term, and a text value for the integer field ENTIDADE.
    for (const char* bad :
         {"SITUACAO = 'DF", "SITUACAO == 'DF'", "SITUACAO = 'DF' OR TIPOCONTA = 'A'", "NAOEXISTE = 'X'",
          "SITUACAO = DF", "SITUACAO 'DF'", "= 'DF'", "SITUACAO = 'DF' AND", "ENTIDADE = 'um'"}) {
        EXPECT_THROW(t.setFilterText(bad), DatasetError) << bad;
        EXPECT_EQ(t.filterText(), "SITUACAO = 'DF'");
        EXPECT_EQ(t.recordCount(), 1);
    }
    try {
        t.setFilterText("SITUACAO = 'DF' OR TIPOCONTA = 'A'");
    } catch (const DatasetError& e) {
        EXPECT_NE(std::string(e.what()).find("Filtro inválido"), std::string::npos) << e.what();
    }
}

TEST(MemTableCursor, RecordNumbersAndCountFollowTheFilter)
{
    MemTable t("CdsCompara");
    fillLedger(
        t, {{"1", "a", "DF", ""}, {"1", "b", "", ""}, {"1", "c", "DF", ""}, {"1", "d", "", ""}, {"1", "e", "DF", ""}});
    EXPECT_EQ(t.recordCount(), 5);
    EXPECT_EQ(t.totalCount(), 5);
    t.setFilterText("SITUACAO = 'DF'");
    t.setFiltered(true);
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.totalCount(), 5);
    // The shown rows are a, c and e, so position 1, counted from 0, is c with recNo 2.
    t.moveToView(1);
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_EQ(t.value("CONTACONTABIL"), "c");
    t.moveToView(7); // outside the rows shown: nothing moves
    EXPECT_EQ(t.recNo(), 2);
    t.next();
    t.next();
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.value("CONTACONTABIL"), "e");

    // Clearing the mark of a shown row takes it out of the filter.
    t.moveToView(0);
    t.edit();
    t.setValue("SITUACAO", "");
    t.post();
    // The posted row a no longer matches, so the count drops from 3 to 2. It stays current without
    // a place among the shown rows, hence recNo 0.
    EXPECT_EQ(t.recordCount(), 2);
    EXPECT_EQ(t.recNo(), 0);
    t.next(); // goes on with the next shown row after it
    EXPECT_EQ(t.value("CONTACONTABIL"), "c");
    EXPECT_EQ(t.recNo(), 1);

    t.setFiltered(false);
    EXPECT_EQ(t.recordCount(), 5);
}
