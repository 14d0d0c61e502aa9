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

} // namespace vx::test
