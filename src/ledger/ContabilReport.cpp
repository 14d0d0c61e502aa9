#include "ledger/ContabilReport.h"
#include "comparison/ValueColumns.h"

namespace vx {

ContabilReport::ContabilReport(ComparisonSession& window)
    : ComparisonReport(window, QStringLiteral("Analise de Inconsistências Conta Contábil"), QStringLiteral("ENTIDADE"))
{
    buildPageHeader(3.969, 10.054, 15.081);
    buildEntityGroupHeader(8.996);
    addSummaryPage();

    const QFont label = times(8, true);
    const QFont small = arial(8);
    QFont captionFont = small;
    captionFont.setPointSizeF(7.5);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    constexpr double valueWidth = 25;
    ReportBand& d = engine().detail;
    d.heightMm = 25.135;
    d.items = {
        fieldItem(2.381, 1.588, 27, "CONTACONTABIL", label),
        statusItem(30.163, 1.588, 250),
    };
    using V = ValueColumn;
    struct Cell {
        V::Id value;
        double captionLeft;
    };
    struct Column {
        Cell upper, lower; // the first and the second line
        double valueLeft;
        int slot; // the file whose values the column holds
    };
    // Two lines of captions, each over a line of values; columns left to
    // right, each file's column named by the file's role and month, a little
    // smaller than the values so that "Saldo Inicial gerado 03/24" fits.
    const Column columns[] = {
        {{V::SaldoInicial, 2.91}, {V::Credito, 9.133}, 2.91, 1},
        {{V::SaldoInicial, 36.513}, {V::Credito, 41.593}, 36.513, 2},
        {{V::NatInicial, 69.321}, {V::SaldoFinal, 70.464}, 69.321, 1},
        {{V::NatInicial, 102.394}, {V::SaldoFinal, 102.394}, 102.394, 2},
        {{V::Debito, 133.35}, {V::NatFinal, 136.525}, 133.35, 1},
        {{V::Debito, 171.99}, {V::NatFinal, 168.011}, 165.894, 2},
    };
    for (const Column& c : columns) {
        const Cell* cells[] = {&c.upper, &c.lower};
        for (int line = 0; line < 2; ++line) {
            const ValueColumn& value = ValueColumns::of(cells[line]->value);
            ReportItem caption = text(cells[line]->captionLeft, line == 0 ? 6.879 : 15.875, 31, {}, captionFont);
            caption.value =
                [this, base = QString::fromUtf8(value.ledgerCaption.data(), qsizetype(value.ledgerCaption.size())),
                 slot = c.slot] { return slotCaption(base, slot); };
            d.items.push_back(caption);
            d.items.push_back(fieldItem(c.valueLeft, line == 0 ? 11.377 : 20.373, valueWidth,
                                        ValueColumns::field(value, c.slot), small, right));
        }
    }
    d.items.push_back(rule(24.606));
}

} // namespace vx
