// The printed analysis of the ledger-account window, rendered to PDF and read
// back with the poppler tools.
#include "ledger/ContabilReport.h"
#include "ledger/TFrmContabil.h"
#include "report/ComparisonReportFixture.h"
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>

namespace vx::test {
namespace {

using ContabilReportTest = ComparisonReportFixture<TFrmContabil>;

const char* kInitialDiff = "SALDO INICIAL DO XML 1 DIFERENTE DO SALDO INICIAL DO XML 2";

TEST_F(ContabilReportTest, HeaderGroupsAndRowsOfTheShownTable)
{
    addRow({{"ENTIDADE", "1"},
            {"CONTACONTABIL", "111110100"},
            {"SALDOINICIAL1", "10.00"},
            {"SALDOINICIAL2", "12.50"},
            {"CREDITO1", "3.00"},
            {"CREDITO2", "3.00"},
            {"SITUACAO", "DF"},
            {"DESCSITUACAO", kInitialDiff}});
    addRow({{"ENTIDADE", "1"},
            {"CONTACONTABIL", "111110200"},
            {"SALDOINICIAL1", "7.00"},
            {"SALDOINICIAL2", "7.00"},
            {"DESCSITUACAO", "DESCRICAO SEM MARCA"}});
    addRow({{"ENTIDADE", "2"}, {"CONTACONTABIL", "211110100"}, {"SALDOFINAL1", "99.99"}});
    window.CdsCompara.setIndexFieldNames("ENTIDADE;CONTACONTABIL");
    window.CdsCompara.moveToView(1);

    ContabilReport report(window);
    const QString pdf = pdfPath(QStringLiteral("contabil.pdf"));
    report.writePdf(pdf);
    const QString text = pdfText(pdf);

    for (const char* expected :
         {"PREF. MUNICIPAL DE SÃO JOSÉ DO VALE", "PRAÇA DA MATRIZ, 100 - CENTRO", "46.523.015/0001-35",
          "Analise de Inconsistências Conta Contábil", "Página:", "1 de 1", "ENTIDADE:", "111110100", "111110200",
          "211110100", "12.50", "99.99", "Saldo Inicial Mês 01", "Nat. Final Mês 02", kInitialDiff})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // A row without a mark prints no status, whatever its description holds.
    EXPECT_FALSE(text.contains(QStringLiteral("DESCRICAO SEM MARCA")));
    // One group header per entity.
    EXPECT_EQ(text.count(QStringLiteral("ENTIDADE:")), 2);
    EXPECT_EQ(pdfPageCount(pdf), 1);
    // Printing leaves the grid's current row where it was.
    EXPECT_EQ(window.CdsCompara.recNo(), 2);
}

TEST_F(ContabilReportTest, ListsOnlyTheRowsTheFilterShows)
{
    addRow({{"ENTIDADE", "1"}, {"CONTACONTABIL", "MARCADA"}, {"SITUACAO", "DF"}, {"DESCSITUACAO", kInitialDiff}});
    addRow({{"ENTIDADE", "1"}, {"CONTACONTABIL", "SEMMARCA"}});
    window.CdsCompara.setFilterText("SITUACAO = 'DF'");
    window.CdsCompara.setFiltered(true);

    ContabilReport report(window);
    const QString pdf = pdfPath(QStringLiteral("filtrado.pdf"));
    report.writePdf(pdf);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("MARCADA")));
    EXPECT_FALSE(text.contains(QStringLiteral("SEMMARCA")));
}

TEST_F(ContabilReportTest, ManyRowsRunOverSeveralNumberedPages)
{
    for (int i = 0; i < 40; ++i)
        addRow({{"ENTIDADE", "1"}, {"CONTACONTABIL", "CONTA" + std::to_string(100 + i)}});

    ContabilReport report(window);
    const QString pdf = pdfPath(QStringLiteral("longo.pdf"));
    report.writePdf(pdf);
    const int pages = pdfPageCount(pdf);
    ASSERT_GT(pages, 1);
    EXPECT_TRUE(pdfText(pdf, pages).contains(QStringLiteral("%1 de %1").arg(pages)));
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("CONTA139")));
}

TEST_F(ContabilReportTest, ReopensTheEntityTableAReadingClosed)
{
    addRow({{"ENTIDADE", "1"}, {"CONTACONTABIL", "111110100"}});
    dm->closeCliente();

    ContabilReport report(window);
    const QString pdf = pdfPath(QStringLiteral("cliente.pdf"));
    report.writePdf(pdf);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("46.523.015/0001-35")));
}

// "Página: n de m" fits inside the page for reports of thousands of pages.
TEST_F(ContabilReportTest, PageNumberFitsForThousandsOfPages)
{
    ContabilReport report(window);
    const ReportEngine& engine = report.engine();
    const ReportItem* label = nullptr;
    const ReportItem* number = nullptr;
    for (const ReportItem& item : engine.pageHeader.items) {
        if (item.text == QStringLiteral("Página:"))
            label = &item;
        if (item.value && QRegularExpression(QStringLiteral("^\\d+ de \\d+$")).match(item.value()).hasMatch())
            number = &item;
    }
    ASSERT_TRUE(label && number);
    QImage points(1, 1, QImage::Format_RGB32); // one pixel a point: widths in points
    points.setDotsPerMeterX(qRound(72 / 0.0254));
    points.setDotsPerMeterY(qRound(72 / 0.0254));
    const double neededMm =
        QFontMetricsF(number->font, &points).horizontalAdvance(QStringLiteral("16667 de 16667")) * 25.4 / 72;
    EXPECT_LE(number->mm.right(), engine.printableSizeMm().width() + 0.01);
    EXPECT_GE(number->mm.width(), neededMm);
    EXPECT_LE(label->mm.right(), number->mm.left() + 0.01);
    const double labelMm = QFontMetricsF(label->font, &points).horizontalAdvance(label->text) * 25.4 / 72;
    EXPECT_GE(label->mm.width(), labelMm);
}

} // namespace
} // namespace vx::test
