// Marking every row of a comparison at once gives what the row-by-row
// analysis gives (marks cleared, then the first differing pair named), also
// on a table large enough to be compared in two halves at once.
#include "comparison/ComparisonAnalysis.h"
#include "comparison/ReviewTableFixture.h"
#include <random>

namespace vx::test {

using ComparisonAnalysisTest = ReviewTableFixture;

TEST_F(ComparisonAnalysisTest, MarkingAllRowsAgreesWithTheRowByRowAnalysis)
{
    MemTable rowByRow{"CdsCompara"};
    rowByRow.setFieldDefs(TFrmContabil::comparaFields());
    rowByRow.createDataSet();
    rowByRow.setIndexFieldNames("ENTIDADE;CONTACONTABIL");

    // Rows equal, rows that differ in one pair or several, rows of one file
    // only, and marks left from before (right or wrong) on some of them.
    std::mt19937 random(3);
    const char* bases[] = {"NATINICIAL", "SALDOINICIAL", "DEBITO", "CREDITO", "SALDOFINAL", "NATFINAL"};
    for (int i = 0; i < 40000; ++i) {
        Row file2, extra;
        const unsigned kind = random() % 10;
        if (kind == 0)
            file2[std::string(bases[random() % 6]) + "2"] = "9.99";
        if (kind == 1)
            for (const char* base : bases)
                file2[std::string(base) + "2"] = "";
        if (kind == 2)
            file2[std::string(bases[random() % 6]) + "2"] = file2[std::string(bases[random() % 6]) + "2"] = "1";
        if (random() % 7 == 0)
            extra = {{"SITUACAO", "DF"}, {"DESCSITUACAO", "NÃO ENCONTRADO NO XML1"}};
        const Row row = pairRow(std::to_string(100000 + i), file2, extra);
        add(row);
        rowByRow.append();
        for (const auto& [field, value] : row)
            rowByRow.setValue(field, value);
        rowByRow.post();
    }

    for (bool compare : {true, false}) {
        SCOPED_TRACE(compare ? "both files in" : "first file only");
        bool expected = false;
        ComparisonAnalysis one(rowByRow, "1", "2");
        for (rowByRow.first(); !rowByRow.eof(); rowByRow.next()) {
            rowByRow.edit();
            rowByRow.setValue("SITUACAO", "");
            rowByRow.setValue("DESCSITUACAO", "");
            rowByRow.post();
            if (compare && one.compareCurrentRow())
                expected = true;
        }
        ComparisonAnalysis all(table, "1", "2");
        EXPECT_EQ(all.markAllRows(compare), expected);
        EXPECT_EQ(expected, compare);
        ASSERT_EQ(table.recordCount(), rowByRow.recordCount());
        for (int r = 0; r < table.recordCount(); ++r)
            for (const char* field : {"CONTACONTABIL", "SITUACAO", "DESCSITUACAO", "CREDITO2"})
                ASSERT_EQ(table.valueAt(r, table.fieldIndex(field)), rowByRow.valueAt(r, rowByRow.fieldIndex(field)))
                    << r << " " << field;
    }
}

// A row that one file does not list (its six columns of that file empty) is
// marked as not found there, not by the first column the other file fills.
TEST_F(ComparisonAnalysisTest, RowsOfOneFileAreMarkedNotFound)
{
    const Row noFile2 = {{"NATINICIAL2", ""}, {"SALDOINICIAL2", ""}, {"DEBITO2", ""},
                         {"CREDITO2", ""},    {"SALDOFINAL2", ""},   {"NATFINAL2", ""}};
    Row noFile1;
    for (const auto& [field, value] : noFile2)
        noFile1[field.substr(0, field.size() - 1) + "1"] = value;
    Row noFile1ButAZero = noFile1;
    noFile1ButAZero["NATFINAL1"] = "D"; // one column is enough for the file to list the row
    Row neither = noFile1;
    neither.insert(noFile2.begin(), noFile2.end());

    const struct {
        const char* account;
        Row values;
        const char* description;
    } cases[] = {
        {"1", noFile2, "NÃO ENCONTRADO NO XML 2"},
        {"2", noFile1, "NÃO ENCONTRADO NO XML 1"},
        {"3", noFile1ButAZero, "SALDO INICIAL DO XML 1 DIFERENTE DO SALDO INICIAL DO XML 2"},
        {"4", {{"SALDOFINAL2", "14.00"}}, "SALDO FINAL DO XML 1 DIFERENTE DO SALDO FINAL DO XML 2"},
        {"5", neither, ""},
        {"6", {}, ""},
    };
    for (const auto& c : cases)
        add(pairRow(c.account, c.values, {{"SITUACAO", "DF"}, {"DESCSITUACAO", "old"}}));

    ComparisonAnalysis analysis(table, "1", "2");
    EXPECT_TRUE(analysis.markAllRows(true));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        ASSERT_TRUE(table.locate({table.field("CONTACONTABIL")}, {c.account}));
        EXPECT_EQ(table.value("DESCSITUACAO"), c.description);
        EXPECT_EQ(table.value("SITUACAO"), *c.description ? "DF" : "");
    }

    // Analysed again, no row changes: nothing is written.
    ComparisonAnalysis again(table, "1", "2");
    EXPECT_TRUE(again.markAllRows(true));
    EXPECT_EQ(again.rowsWritten(), 0);
}

} // namespace vx::test
