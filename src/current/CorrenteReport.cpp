/*
 * Lays out the printed analysis entirely in the constructor, by filling the bands of the report
 * engine. The detail band is built from two small tables, one for balances and movements, one for
 * natures, with captions in a row at 6.7 and values at 11.4. The comparison table has twelve
 * slots, but the fields named here are those of slots 1 and 2.
 */
#include "current/CorrenteReport.h"

namespace vx {

CorrenteReport::CorrenteReport(ComparisonWindow& window)
    : ComparisonReport(window, QStringLiteral("Analise de Inconsistências Conta Corrente"), QStringLiteral("TAG"))
{
    buildPageHeader(4.0, 9.8, 14.6);
    addSummaryPage();

    const QFont label = times(8, true);
    buildGroupHeader(9.0, QRectF(1.6, 0, 281.3, 4.8), 4.5,
                     {
                         fieldItem(2.6, 0.8, 200, "TAG", label),
                         text(1.6, 5.6, 18, QStringLiteral("CONTA"), label),
                         fieldItem(20.9, 5.6, 226.7, "CAMPOS", label),
                     });

    const QFont small = arial(8);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    constexpr double valueWidth = 25;
    ReportBand& d = engine().detail;
    // The height has to cover the lowest item, the rule at 20.9; anything placed further down
    // needs a taller band.
    d.heightMm = 22.8;
    d.items = {
        fieldItem(1.6, 1.6, 19, "CONTA", label),
        fieldItem(21.2, 1.9, 226.2, "CORRENTE", arial(8, true)),
    };
    struct Column {
        const char* caption;
        double captionLeft;
        const char* field;
        double valueLeft;
        bool captionRight;
    };
    // Captions end where their values end, except the two final balances,
    // whose captions start where their values start.
    const Column columns[] = {
        {"Saldo Inicial XML 1", 2.9, "SALDOINICIAL1", 2.9, true},
        {"Saldo Inicial XML 2", 31.2, "SALDOINICIAL2", 30.7, true},
        {"Credito XML 1", 73.6, "CREDITO1", 66.9, true},
        {"Credito XML 2", 101.3, "CREDITO2", 94.7, true},
        {"Debito XML 1", 135.3, "DEBITO1", 127.8, true},
        {"Debito XML 2", 163.1, "DEBITO2", 155.6, true},
        {"Saldo Final XML 01", 193.7, "SALDOFINAL1", 193.7, false},
        {"Saldo Final XML 2", 222.8, "SALDOFINAL2", 222.8, false},
    };
    for (const Column& c : columns) {
        const QString caption = QString::fromUtf8(c.caption);
        if (c.captionRight) {
            // Makes the caption end where the value ends. For "Credito XML 1" the value ends at
            // 66.9 + 25 = 91.9, so a caption starting at 73.6 is 18.3 wide.
            double width = c.valueLeft + valueWidth - c.captionLeft;
            d.items.push_back(text(c.captionLeft, 6.7, width, caption, small, right));
        } else {
            d.items.push_back(text(c.captionLeft, 6.7, 30, caption, small));
        }
        d.items.push_back(fieldItem(c.valueLeft, 11.4, valueWidth, c.field, small, right));
    }
    // The natures of both balances, to the right of the final balances:
    // each pair "file 1 / file 2" under its caption, as the balances'
    // captions name XML 1 before XML 2.
    const struct {
        const char* caption;
        double left;
        const char* field1;
        const char* field2;
    } natures[] = {
        {"Nat. Inicial", 250, "NATINICIAL1", "NATINICIAL2"},
        {"Nat. Final", 267, "NATFINAL1", "NATFINAL2"},
    };
    // Value, slash and value take 7 + 3 + 7 = 17, the caption's width. The first pair thus runs
    // from 250 to 267, where the second begins; widening one means moving the other. The first
    // value is right-aligned so that it stands against the slash.
    for (const auto& n : natures) {
        d.items.push_back(text(n.left, 6.7, 17, QString::fromUtf8(n.caption), small, Qt::AlignHCenter | Qt::AlignTop));
        d.items.push_back(fieldItem(n.left, 11.4, 7, n.field1, small, right));
        d.items.push_back(text(n.left + 7, 11.4, 3, QStringLiteral("/"), small, Qt::AlignHCenter | Qt::AlignTop));
        d.items.push_back(fieldItem(n.left + 10, 11.4, 7, n.field2, small));
    }
    // The status goes below the values, and the rule closes the detail with 1.9 mm to spare.
    d.items.push_back(statusItem(2.4, 16.1, 250));
    d.items.push_back(rule(20.9));

    engine().pageFooter.heightMm = 0.8;
}

} // namespace vx
