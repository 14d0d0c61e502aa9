/*
 * Checks the note that tells how many marked rows the analytic-accounts filter hides. `of` takes
 * its counts from a table and a flag, and `text` turns the counts into a Portuguese sentence, so
 * the wording can be checked on counts set by hand. The fixture supplies an open, empty comparison
 * table that each test fills or closes.
 */
#include "comparison/AnalyticFilterNote.h"
#include "comparison/ReviewTableFixture.h"

namespace vx::test {

using AnalyticFilterNoteTest = ReviewTableFixture;

TEST_F(AnalyticFilterNoteTest, CountsTheMarkedRowsTheBoxHidesAlsoWhileTheyAreFilteredOut)
{
    add(pairRow("1", {}, {{"SITUACAO", "DF"}, {"TIPOCONTA", "A"}}));
    add(pairRow("2", {}, {{"SITUACAO", "DF"}, {"TIPOCONTA", "S"}}));
    add(pairRow("3", {}, {{"SITUACAO", "DF"}}));                     // not in the chart
    add(pairRow("4", {}, {{"SITUACAO", "DF"}, {"TIPOCONTA", " "}})); // blank type: not in the chart either
    add(pairRow("5", {}, {{"TIPOCONTA", "S"}}));                     // not marked
    add(pairRow("6"));                                               // neither
    // The filter keeps only row 1 in view, so rows 2, 3 and 4 can be counted only if `of` looks
    // past the view. Rows 3 and 4 have a blank type, hence 3 hidden and 2 of them not in the
    // chart.
    table.setFilterText("SITUACAO = 'DF' AND TIPOCONTA = 'A' ");
    table.setFiltered(true);

    const AnalyticFilterNote note = AnalyticFilterNote::of(table, true);
    EXPECT_EQ(note.hiddenMarked, 3);
    EXPECT_EQ(note.notInChart, 2);
    EXPECT_EQ(note.text(),
              QStringLiteral("O filtro de contas analíticas oculta 3 linhas com inconsistência "
                             "(2 de contas fora do plano de contas)"));
    // The flag alone silences the note: the table is still filtered here.
    EXPECT_EQ(AnalyticFilterNote::of(table, false).text(), QString());
}

TEST_F(AnalyticFilterNoteTest, Wording)
{
    struct Case {
        int hidden;
        int notInChart;
        const char* text;
    };
    // Singular and plural change both "linha" and "conta", a zero count drops its part of the
    // sentence, and thousands take a dot.
    const Case cases[] = {
        {0, 0, ""},
        {1, 0, "O filtro de contas analíticas oculta 1 linha com inconsistência"},
        {1, 1, "O filtro de contas analíticas oculta 1 linha com inconsistência (1 de conta fora do plano de contas)"},
        {1200, 0, "O filtro de contas analíticas oculta 1.200 linhas com inconsistência"},
    };
    for (const Case& c : cases) {
        AnalyticFilterNote note;
        note.hiddenMarked = c.hidden;
        note.notInChart = c.notInChart;
        EXPECT_EQ(note.text(), QString::fromUtf8(c.text));
    }
}

TEST_F(AnalyticFilterNoteTest, ClosedTableOrNoTypeColumn)
{
    table.close();
    EXPECT_EQ(AnalyticFilterNote::of(table, true).hiddenMarked, 0);
    // This table has a marked row but no TIPOCONTA column, so nothing can be counted as hidden.
    MemTable other("CdsCompara");
    other.setFieldDefs({{"SITUACAO", FieldType::String, 2}});
    other.createDataSet();
    other.append();
    other.setValue("SITUACAO", "DF");
    other.post();
    EXPECT_EQ(AnalyticFilterNote::of(other, true).hiddenMarked, 0);
}

} // namespace vx::test
