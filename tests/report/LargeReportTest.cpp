// "Imprimir Dados" on a report of many pages offers to print only the rows
// with inconsistencies; the limit is lowered so that a small table shows it.
#include "ledger/ContabilReport.h"
#include "ledger/TFrmContabil.h"
#include "report/ComparisonReportFixture.h"

namespace vx::test {
namespace {

using LargeReportTest = ComparisonReportFixture<TFrmContabil>;

TEST_F(LargeReportTest, OffersToPrintOnlyTheInconsistenciesAboveTheLimit)
{
    // 40 rows of one entity, six to a page: 7 pages, and the summary's last
    // page; the two marked rows fit on one, and the summary follows.
    for (int i = 0; i < 40; ++i) {
        const bool marked = i == 5 || i == 33;
        addRow({{"ENTIDADE", "1"},
                {"CONTACONTABIL", "CONTA" + std::to_string(100 + i)},
                {"SITUACAO", marked ? "DF" : ""},
                {"DESCSITUACAO", marked ? "SALDO FINAL DIFERENTE" : ""}});
    }
    window.CdsCompara.setIndexFieldNames("ENTIDADE;CONTACONTABIL");
    const QString question = QStringLiteral("O relatório tem 8 páginas.\rDeseja imprimir apenas os registros com "
                                            "inconsistências (2 páginas)?");

    struct Case {
        const char* name;
        int limit;
        bool onlyMarkedShown; // the grid shows only the marked rows
        std::optional<MsgAnswer> answer; // nullopt: nothing is asked
        int pages;                       // pages printed
    };
    const Case cases[] = {
        {"at the limit nothing is asked", 8, false, std::nullopt, 8},
        {"above it, Sim prints the marked rows", 7, false, MsgAnswer::Yes, 2},
        {"above it, Não prints every row", 7, false, MsgAnswer::No, 8},
        {"only marked rows shown: nothing to leave out", 0, true, std::nullopt, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.CdsCompara.setFilterText("SITUACAO = 'DF'");
        window.CdsCompara.setFiltered(c.onlyMarkedShown);
        window.CdsCompara.moveToView(1);
        ui.clear();
        if (c.answer)
            ui.queueAnswer(*c.answer);

        ContabilReport report(window);
        report.largeReportPages = c.limit;
        report.offerOnlyMarkedWhenLarge();
        if (c.answer) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].request.text, question);
            EXPECT_EQ(ui.messages[0].request.buttons, MsgButtons::YesNo);
            EXPECT_EQ(ui.messages[0].request.defaultAnswer, MsgAnswer::No);
        } else {
            EXPECT_TRUE(ui.messages.empty());
        }

        const QString pdf = pdfPath(QStringLiteral("grande.pdf"));
        report.writePdf(pdf);
        EXPECT_EQ(pdfPageCount(pdf), c.pages);
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("CONTA133")));
        EXPECT_EQ(text.contains(QStringLiteral("CONTA134")), c.pages == 8);
        // The grid's current row stays where it was.
        EXPECT_EQ(window.CdsCompara.recNo(), 2);
    }
}

TEST_F(LargeReportTest, NoMarkedRowsNothingToAsk)
{
    for (int i = 0; i < 40; ++i)
        addRow({{"ENTIDADE", "1"}, {"CONTACONTABIL", "CONTA" + std::to_string(100 + i)}});
    ContabilReport report(window);
    report.largeReportPages = 1;
    report.offerOnlyMarkedWhenLarge();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(report.onlyMarked());
}

} // namespace
} // namespace vx::test
