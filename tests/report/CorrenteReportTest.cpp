// The printed analysis of the current-account window, rendered to PDF and
// read back with the poppler tools.
#include "current/CorrenteReport.h"
#include "current/TFrmCorrenteMes.h"
#include "report/ComparisonReportFixture.h"

namespace vx::test {
namespace {

using CorrenteReportTest = ComparisonReportFixture<TFrmCorrenteMes>;

TEST_F(CorrenteReportTest, GroupsByRecordWithItsElementNamesOnce)
{
    const std::string campos = "CONTACONTABIL;CODIGOFONTERECURSO";
    addRow({{"TAG", "CONTACORRENTE_FR"},
            {"CAMPOS", campos},
            {"CONTA", "111110100"},
            {"CORRENTE", "01.110.0000"},
            {"SALDOINICIAL1", "10,00"},
            {"SALDOINICIAL2", "10,0"},
            {"NATINICIAL1", "D"},
            {"NATINICIAL2", "C"},
            {"NATFINAL1", "X"},
            {"NATFINAL2", "Y"},
            {"SITUACAO", "DF"},
            {"DESCSITUACAO", "SALDO INICIAL DO XML 1 DIFERENTE DO SALDO INICIAL DO XML 2"}});
    addRow({{"TAG", "CONTACORRENTE_FR"},
            {"CAMPOS", campos},
            {"CONTA", "111110200"},
            {"CORRENTE", "02.200.0000"},
            {"DEBITO1", "5,00"},
            {"DEBITO2", "5,00"}});
    addRow({{"TAG", "CONTACORRENTE_DO"},
            {"CAMPOS", "CONTACONTABIL;DOTACAO"},
            {"CONTA", "522110000"},
            {"CORRENTE", "DOT.123"},
            {"SALDOFINAL2", "77,00"}});
    window.CdsCompara.setIndexFieldNames("TAG;CONTA;CORRENTE");

    CorrenteReport report(window);
    const QString pdf = pdfPath(QStringLiteral("corrente.pdf"));
    report.writePdf(pdf);
    const QString text = pdfText(pdf);

    for (const char* expected :
         {"Analise de Inconsistências Conta Corrente", "PREF. MUNICIPAL DE SÃO JOSÉ DO VALE",
          "Página:", "CONTACORRENTE_FR", "CONTACORRENTE_DO", "01.110.0000", "DOT.123", "Saldo Inicial XML 1",
          "Saldo Final XML 01", "Credito XML 2", "77,00", "SALDO INICIAL DO XML 1 DIFERENTE DO SALDO INICIAL DO XML 2",
          "Nat. Inicial", "Nat. Final"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // The natures of both files print beside the balances.
    const QString rows = pdfText(pdf, 1).simplified();
    EXPECT_TRUE(rows.contains(QStringLiteral("D/C"))) << rows.toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("X/Y"))) << rows.toStdString();
    // The element names print once per group, not once per row.
    EXPECT_EQ(text.count(QString::fromStdString(campos)), 1);
    // Once on its row, once on the summary page.
    EXPECT_EQ(text.count(QStringLiteral("SALDO INICIAL DO XML 1 DIFERENTE")), 2);
    EXPECT_EQ(pdfPageCount(pdf), 2);
}

} // namespace
} // namespace vx::test
