#include "comparison/RowKindCount.h"
#include "comparison/ReviewTableFixture.h"

namespace vx::test {

using RowKindCountTest = ReviewTableFixture;

TEST_F(RowKindCountTest, CountsTheRowsShownByTheTextOfTheirDifference)
{
    const std::string debit = "DEBITO DO XML 1 DIFERENTE DO DEBITO DO XML 2";
    const std::string notFound = "NÃO ENCONTRADO NO XML 2";
    add(pairRow("1", {}, {{"SITUACAO", "DF"}, {"DESCSITUACAO", debit}}));
    add(pairRow("2", {}, {{"SITUACAO", "DF"}, {"DESCSITUACAO", notFound}}));
    add(pairRow("3", {}, {{"SITUACAO", "DF"}, {"DESCSITUACAO", debit}}));
    // A mark of another code counts by its text too; a blank mark is no mark.
    add(pairRow("4", {}, {{"SITUACAO", "NE"}, {"DESCSITUACAO", notFound}}));
    add(pairRow("5", {}, {{"SITUACAO", "  "}, {"DESCSITUACAO", "resto antigo"}}));
    add(pairRow("6", {}, {{"SITUACAO", "DF"}}));
    add(pairRow("7"));

    RowKindCount count = RowKindCount::of(table);
    EXPECT_EQ(count.shown, 7);
    EXPECT_EQ(count.unmarked, 2);
    EXPECT_EQ(count.marked(), 5);
    ASSERT_EQ(count.kinds.size(), 3u);
    EXPECT_EQ(count.kinds[0].description, QString::fromStdString(debit));
    EXPECT_EQ(count.kinds[0].rows, 2);
    EXPECT_EQ(count.kinds[1].description, QString::fromStdString(notFound));
    EXPECT_EQ(count.kinds[1].rows, 2);
    EXPECT_EQ(count.kinds[2].description, QString());
    EXPECT_EQ(count.kinds[2].rows, 1);

    // Only the rows the filter shows, which are the rows the report prints.
    table.setFilterText("SITUACAO = 'DF'");
    table.setFiltered(true);
    count = RowKindCount::of(table);
    EXPECT_EQ(count.shown, 4);
    EXPECT_EQ(count.unmarked, 0);
    EXPECT_EQ(count.kinds.size(), 3u);
}

} // namespace vx::test
