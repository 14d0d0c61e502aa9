#include "ledger/ContabilReport.h"

namespace vx {

ContabilReport::ContabilReport(ComparisonWindow& window)
    : ComparisonReport(window, QStringLiteral("Analise de Inconsistências Conta Contábil"), QStringLiteral("ENTIDADE"))
{
    buildPageHeader(3.969, 10.054, 15.081);
    buildEntityGroupHeader(8.996);

    const QFont label = times(8, true);
    const QFont small = arial(8);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    constexpr double valueWidth = 25;
    ReportBand& d = engine().detail;
    d.heightMm = 25.135;
    d.items = {
        fieldItem(2.381, 1.588, 27, "CONTACONTABIL", label),
        statusItem(30.163, 1.588, 250),
    };
    struct Column {
        const char* caption1;
        double captionLeft1;
        const char* field1;
        const char* caption2;
        double captionLeft2;
        const char* field2;
        double valueLeft;
    };
    // Two lines of captions, each over a line of values; columns left to right.
    const Column columns[] = {
        {"Saldo Inicial Mês 01", 2.91, "SALDOINICIAL1", "Crédito Mês 01", 9.133, "CREDITO1", 2.91},
        {"Saldo Inicial Mês 02", 36.513, "SALDOINICIAL2", "Crédito Mês 02", 41.593, "CREDITO2", 36.513},
        {"Nat.Inicial Mês 01", 69.321, "NATINICIAL1", "Saldo Final Mês 01", 70.464, "SALDOFINAL1", 69.321},
        {"Nat.Inicial Mês 02", 102.394, "NATINICIAL2", "Saldo Final Mês 02", 102.394, "SALDOFINAL2", 102.394},
        {"Débito Mês 01", 133.35, "DEBITO1", "Nat. Final Mês 01", 136.525, "NATFINAL1", 133.35},
        {"Débito Mês 02", 171.99, "DEBITO2", "Nat. Final Mês 02", 168.011, "NATFINAL2", 165.894},
    };
    for (const Column& c : columns) {
        d.items.push_back(text(c.captionLeft1, 6.879, 30, QString::fromUtf8(c.caption1), small));
        d.items.push_back(fieldItem(c.valueLeft, 11.377, valueWidth, c.field1, small, right));
        d.items.push_back(text(c.captionLeft2, 15.875, 30, QString::fromUtf8(c.caption2), small));
        d.items.push_back(fieldItem(c.valueLeft, 20.373, valueWidth, c.field2, small, right));
    }
    d.items.push_back(rule(24.606));
}

} // namespace vx
