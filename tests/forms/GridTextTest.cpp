// What the grids show for an amount and over a column, whatever the locale.
#include "current/TFrmCorrenteMes.h"
#include "forms/AmountDisplay.h"
#include "forms/ColumnHeading.h"
#include "ledger/TFrmContabil.h"
#include "reconciliation/TFrmConferencia.h"
#include <gtest/gtest.h>

using namespace vx;

// Checks, on plain values and without drawing anything, how grid text is decided: the display form
// of a stored amount, which columns each comparison window flags as amounts, and the heading given
// to a field. The first and last tests walk a table of cases with non-fatal checks, so one wrong
// row does not hide the rest and the message names its input. The middle test builds each window
// without a parent and reads its column list in order.
TEST(AmountDisplay, PlainDecimalsReadTheBrazilianWayOtherTextsAsWritten)
{
    // The expected texts show that characters are regrouped, not a number reformatted: "-0.00"
    // keeps its sign, "100" gains no decimals, and "123456789012.1234" is grouped by threes to the
    // left of the point while all four decimals stay.
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"2512400.35", "2.512.400,35"},
        {"-12.5", "-12,5"},
        {"0.00", "0,00"},
        {"-0.00", "-0,00"},
        {"100", "100"},
        {"1000", "1.000"},
        {"123456789012.1234", "123.456.789.012,1234"},
        {"-999999.999", "-999.999,999"},
        // not plain decimals: shown exactly as the file holds them
        {"", ""},
        {"18.300,00", "18.300,00"},
        {"1,234.56", "1,234.56"},
        {" 12.50", " 12.50"},
        {"12.50 ", "12.50 "},
        {"+12.50", "+12.50"},
        {".5", ".5"},
        {"5.", "5."},
        {"-", "-"},
        {"007.10", "007.10"},
        {"1e5", "1e5"},
        {"12.3.4", "12.3.4"},
        {"D", "D"},
        {"١٢٣", "١٢٣"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AmountDisplay::text(c.stored), QString::fromUtf8(c.shown)) << c.stored;
}

// The grids show as amounts (and the spreadsheets write as numbers) the
// balances, debits and credits of both files and their differences; codes,
// natures, names and counts as they are written.
TEST(AmountDisplay, AmountColumnsOfEachGrid)
{
    // The names are copied into strings, so the result outlives the temporary window, which is
    // destroyed at the end of the statement that made it.
    const auto amounts = [](const ComparisonWindow& window) {
        std::vector<std::string> out;
        for (const GridColumn& c : window.gridColumns())
            if (c.amount)
                out.push_back(c.field);
        return out;
    };
    const std::vector<std::string> bothFiles = {"SALDOINICIAL1", "CREDITO1", "DEBITO1", "SALDOFINAL1",
                                                "SALDOINICIAL2", "CREDITO2", "DEBITO2", "SALDOFINAL2"};
    // Vectors compare in order, so this fixes the column sequence too: credit comes before debit
    // here, while the window checked last has debit first.
    EXPECT_EQ(amounts(TFrmContabil(nullptr)), bothFiles);
    EXPECT_EQ(amounts(TFrmCorrenteMes(nullptr)), bothFiles);
    EXPECT_EQ(amounts(TFrmConferencia(nullptr)),
              (std::vector<std::string>{"SALDOINICIAL1", "SALDOINICIAL2", "DIFSALDOINICIAL", "DEBITO1", "DEBITO2",
                                        "DIFDEBITO", "CREDITO1", "CREDITO2", "DIFCREDITO", "SALDOFINAL1", "SALDOFINAL2",
                                        "DIFSALDOFINAL"}));
}

TEST(ColumnHeading, ReadableHeadingsForFieldNamesLongTitlesOnTwoLines)
{
    // A title equal to its field name is replaced by a readable heading, but SALDOINICIAL3 stays
    // as it is. NOME_CONPLA is replaced although its title differs. The 16 characters of "CONTAS
    // CORRENTES" stay on one line, while the 23 of "DIFERENÇA SALDO INICIAL" are broken in two.
    const struct {
        const char* field;
        const char* title;
        const char* shown;
    } cases[] = {
        {"SALDOINICIAL1", "SALDOINICIAL1", "Saldo inicial (1)"},
        {"SALDOFINAL2", "SALDOFINAL2", "Saldo final (2)"},
        {"CREDITO1", "CREDITO1", "Crédito (1)"},
        {"DEBITO2", "DEBITO2", "Débito (2)"},
        {"NATINICIAL1", "NATINICIAL1", "Nat. inicial (1)"},
        {"NATFINAL2", "NATFINAL2", "Nat. final (2)"},
        {"ENTIDADE", "ENTIDADE", "Entidade"},
        {"CONTACONTABIL", "CONTACONTABIL", "Conta contábil"},
        {"NOME_CONPLA", "NOME_CONTA", "Nome da conta"},
        {"TAG", "TAG", "Registro"},
        {"CONTA", "CONTA", "Conta contábil"},
        {"CORRENTE", "CORRENTE", "Conta corrente"},
        // a title of its own is kept; a long one goes on two lines
        {"SALDOINICIAL1", "SALDO INICIAL BALANCETE", "SALDO INICIAL\nBALANCETE"},
        {"SALDOINICIAL2", "SALDO INICIAL CONTAS CORRENTES", "SALDO INICIAL\nCONTAS CORRENTES"},
        {"DIFSALDOINICIAL", "DIFERENÇA SALDO INICIAL", "DIFERENÇA\nSALDO INICIAL"},
        {"QTDCORRENTES", "CONTAS CORRENTES", "CONTAS CORRENTES"},
        {"CONTACONTABIL", "Conta", "Conta"},
        {"SALDOINICIAL3", "SALDOINICIAL3", "SALDOINICIAL3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColumnHeading::text(c.field, QString::fromUtf8(c.title)), QString::fromUtf8(c.shown)) << c.title;
    // The tooltip keeps the raw field name, so a column can still be identified once its heading
    // has been replaced.
    EXPECT_EQ(ColumnHeading::toolTip(QStringLiteral("SALDOINICIAL1")), QStringLiteral("SALDOINICIAL1"));
}
