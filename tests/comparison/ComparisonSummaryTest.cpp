/*
 * Checks the summary line of the comparison: rows shown out of the total, marked rows, and the
 * marked rows grouped by kind. `of` counts the rows in the table's view, or just the rows it is
 * given, and groups them by their DESCSITUACAO text; `text` then prints the counts. Kinds have a
 * fixed order that does not depend on the order of the rows.
 */
#include "comparison/ComparisonSummary.h"
#include "comparison/ReviewTableFixture.h"

namespace vx::test {

using ComparisonSummaryTest = ReviewTableFixture;

TEST_F(ComparisonSummaryTest, CountsShownMarkedAndKindsInTheAnalysisOrder)
{
    const std::string debit = "DEBITO DO XML 1 DIFERENTE DO DEBITO DO XML 2";
    const std::string initial = "SALDO INICIAL DO XML 1 DIFERENTE DO SALDO INICIAL DO XML 2";
    add(pairRow("1", {}, {{"SITUACAO", "DF"}, {"DESCSITUACAO", debit}}));
    add(pairRow("2", {}, {{"SITUACAO", "DF"}, {"DESCSITUACAO", initial}}));
    add(pairRow("3", {}, {{"SITUACAO", "DF"}, {"DESCSITUACAO", debit}}));
    // Written without a space before the 1, this is not one of the known descriptions, so it keeps
    // its own text as label and comes after the known kinds.
    add(pairRow("4", {}, {{"SITUACAO", "DF"}, {"DESCSITUACAO", "NÃO ENCONTRADO NO XML1"}}));
    add(pairRow("5"));

    ComparisonSummary s = ComparisonSummary::of(table);
    EXPECT_EQ(s.shown, 5);
    EXPECT_EQ(s.total, 5);
    EXPECT_EQ(s.marked, 4);
    // Two rows share the debit description, so four marked rows make three kinds. The initial
    // balance comes first although a debit row was added before it.
    ASSERT_EQ(s.kinds.size(), 3u);
    EXPECT_EQ(s.kinds[0].label, QStringLiteral("Saldo inicial"));
    EXPECT_EQ(s.kinds[0].rows, 1);
    EXPECT_EQ(s.kinds[1].label, QStringLiteral("Débito"));
    EXPECT_EQ(s.kinds[1].rows, 2);
    EXPECT_EQ(s.kinds[2].label, QStringLiteral("NÃO ENCONTRADO NO XML1"));
    EXPECT_EQ(s.text(),
              QStringLiteral("Exibidos: 5 de 5 | Inconsistências: 4 "
                             "(Saldo inicial: 1; Débito: 2; NÃO ENCONTRADO NO XML1: 1)"));
}

TEST_F(ComparisonSummaryTest, RowsNotFoundInAFileAreCountedApart)
{
    const std::string initial = "SALDO INICIAL DO XML 1 DIFERENTE DO SALDO INICIAL DO XML 2";
    add(pairRow("1", {}, {{"SITUACAO", "DF"}, {"DESCSITUACAO", initial}}));
    add(pairRow("2", {}, {{"SITUACAO", "DF"}, {"DESCSITUACAO", "NÃO ENCONTRADO NO XML 2"}}));
    add(pairRow("3", {}, {{"SITUACAO", "DF"}, {"DESCSITUACAO", "NÃO ENCONTRADO NO XML 1"}}));
    add(pairRow("4", {}, {{"SITUACAO", "DF"}, {"DESCSITUACAO", "NÃO ENCONTRADO NO XML 2"}}));
    // Rows missing from a file lead the list, file 1 before file 2, ahead of the differing values.
    // The kinds add up to the marked count: 1 + 2 + 1 = 4.
    EXPECT_EQ(ComparisonSummary::of(table).text(),
              QStringLiteral("Exibidos: 4 de 4 | Inconsistências: 4 "
                             "(Não encontrado no XML 1: 1; Não encontrado no XML 2: 2; Saldo inicial: 1)"));
    EXPECT_EQ(ComparisonSummary::kindLabel("NÃO ENCONTRADO NO XML 1"), QStringLiteral("Não encontrado no XML 1"));
}

TEST_F(ComparisonSummaryTest, FollowsTheFilterAndTheGivenRows)
{
    add(pairRow("1", {}, {{"SITUACAO", "DF"}, {"DESCSITUACAO", "DEBITO DO XML 1 DIFERENTE DO DEBITO DO XML 2"}}));
    add(pairRow("2"));
    add(pairRow("3"));
    table.setFilterText("SITUACAO = 'DF'");
    table.setFiltered(true);
    ComparisonSummary s = ComparisonSummary::of(table);
    // The filter narrows what is shown and marked, but the total still counts all three rows.
    EXPECT_EQ(s.shown, 1);
    EXPECT_EQ(s.total, 3);
    EXPECT_EQ(s.marked, 1);

    table.setFiltered(false);
    // Rows are numbered from zero, so these are accounts 2 and 3, neither of them marked. With no
    // kinds to list, the text drops its parentheses.
    std::vector<int> rows = {1, 2};
    s = ComparisonSummary::of(table, &rows);
    EXPECT_EQ(s.shown, 2);
    EXPECT_EQ(s.marked, 0);
    EXPECT_EQ(s.text(), QStringLiteral("Exibidos: 2 de 3 | Inconsistências: 0"));
}

TEST_F(ComparisonSummaryTest, ClosedOrEmptyTable)
{
    EXPECT_EQ(ComparisonSummary::of(table).text(), QStringLiteral("Exibidos: 0 de 0 | Inconsistências: 0"));
    table.close();
    EXPECT_EQ(ComparisonSummary::of(table).shown, 0);
}

} // namespace vx::test
