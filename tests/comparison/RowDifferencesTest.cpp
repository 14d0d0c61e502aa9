/*
 * Checks which value pairs of a row differ between the two files. RowDifferences works on a table
 * and pairs columns that share a base name and end in 1 and 2; it answers by row, by field index
 * or by field name at the table's current row. It compares the values itself, and `marked` tells
 * separately whether the row carries the analysis mark.
 */
#include "comparison/RowDifferences.h"
#include "comparison/ReviewTableFixture.h"

namespace vx::test {

using RowDifferencesTest = ReviewTableFixture;

TEST_F(RowDifferencesTest, NamesEveryDifferingPairInTheAnalysisOrder)
{
    // Credit, final balance and final nature differ; the analysis names only the credit.
    add(pairRow("111", {{"CREDITO2", "2.50"}, {"SALDOFINAL2", "12.50"}, {"NATFINAL2", "C"}},
                {{"SITUACAO", "DF"}, {"DESCSITUACAO", "CREDITO DO XML 1 DIFERENTE DO CREDITO DO XML 2"}}));
    RowDifferences d(table);
    EXPECT_EQ(d.differingBases(0), (std::vector<std::string>{"CREDITO", "SALDOFINAL", "NATFINAL"}));
    EXPECT_TRUE(d.marked(0));
    EXPECT_TRUE(d.fieldDiffers(0, table.fieldIndex("CREDITO1")));
    EXPECT_TRUE(d.fieldDiffers(0, table.fieldIndex("NATFINAL2")));
    EXPECT_FALSE(d.fieldDiffers(0, table.fieldIndex("DEBITO1")));
    // Columns that are not value pairs never differ.
    EXPECT_FALSE(d.fieldDiffers(0, table.fieldIndex("CONTACONTABIL")));
    // An index that is no column is answered with false, so callers need not check it first.
    EXPECT_FALSE(d.fieldDiffers(0, -1));
}

// Values are compared as text, not as amounts: "10.00" and "10.0" differ, and so do values that
// differ only in a space or in case.
TEST_F(RowDifferencesTest, ComparesTextExactlyAsTheAnalysisDoes)
{
    struct Case {
        const char* file1;
        const char* file2;
        bool differs;
    };
    const Case cases[] = {
        {"10.00", "10.00", false}, {"10.00", "10.0", true}, {"10.00", " 10.00", true},
        {"", "", false},           {"", "10.00", true},     {"abc", "ABC", true},
    };
    // The position of a case in the array names its account, A0 to A5. The table is indexed by
    // account, so case n is found at row n below; with more than ten cases "A10" would sort before
    // "A2" and break that.
    for (const Case& c : cases)
        add(pairRow(std::string("A") + std::to_string(&c - cases), {{"SALDOINICIAL2", c.file2}},
                    {{"SALDOINICIAL1", c.file1}}));
    RowDifferences d(table);
    const int field = table.fieldIndex("SALDOINICIAL1");
    for (const Case& c : cases) {
        int row = int(&c - cases);
        EXPECT_EQ(d.fieldDiffers(row, field), c.differs) << "'" << c.file1 << "' x '" << c.file2 << "'";
    }
}

TEST_F(RowDifferencesTest, CurrentRowAndTableWithoutPairs)
{
    add(pairRow("111", {{"DEBITO2", "6.00"}}));
    RowDifferences d(table);
    // `currentFieldDiffers` takes no row, so the cursor must stand on one first.
    table.first();
    EXPECT_TRUE(d.currentFieldDiffers("DEBITO2"));
    EXPECT_FALSE(d.currentFieldDiffers("SALDOINICIAL1"));
    EXPECT_FALSE(d.currentFieldDiffers("NOSUCHFIELD"));

    // A table with other fields (a packet from elsewhere) has no pairs at all.
    MemTable other("Other");
    // SALDOINICIAL1 has no SALDOINICIAL2 beside it, so it forms no pair, and without a SITUACAO
    // column no row counts as marked.
    other.setFieldDefs({{"SALDOINICIAL1", FieldType::String, 10}, {"X", FieldType::String, 5}});
    other.createDataSet();
    other.append();
    other.setValue("SALDOINICIAL1", "1");
    other.post();
    RowDifferences none(other);
    EXPECT_TRUE(none.differingBases(0).empty());
    EXPECT_FALSE(none.marked(0));
}

} // namespace vx::test
