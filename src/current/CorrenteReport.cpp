/*
 * Lays out the printed current-account analysis entirely in the constructor: page header and
 * summary first, then a group header per TAG, a detail band of absolutely placed items, and the
 * page footer. The detail stacks identity, captions, values, status and a closing rule downwards.
 * Captions and field names come from ValueColumns, so the report follows the same value and slot
 * pairs as the comparison table.
 */
#include "current/CorrenteReport.h"
#include "comparison/ValueColumns.h"

namespace vx {

CorrenteReport::CorrenteReport(ComparisonSession& window)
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
    // The lowest item, the rule at 20.9, has to stay inside this height; the rows above it start
    // near 1.6, 6.7, 11.4 and 16.1.
    d.heightMm = 22.8;
    d.items = {
        fieldItem(1.6, 1.6, 19, "CONTA", label),
        fieldItem(21.2, 1.9, 226.2, "CORRENTE", arial(8, true)),
    };
    using V = ValueColumn;
    struct Column {
        V::Id value;
        int slot;
        double captionLeft;
        double valueLeft;
        bool captionRight;
    };
    // Captions end where their values end, except the two final balances,
    // whose captions start where their values start.
    const Column columns[] = {
        {V::SaldoInicial, 1, 2.9, 2.9, true},    {V::SaldoInicial, 2, 31.2, 30.7, true},
        {V::Credito, 1, 73.6, 66.9, true},       {V::Credito, 2, 101.3, 94.7, true},
        {V::Debito, 1, 135.3, 127.8, true},      {V::Debito, 2, 163.1, 155.6, true},
        {V::SaldoFinal, 1, 193.7, 193.7, false}, {V::SaldoFinal, 2, 222.8, 222.8, false},
    };
    // Slots count from 1 and the captions array from 0; a slot of 0 would wrap to a huge index.
    auto caption = [](const ValueColumn& value, int slot) {
        const std::string_view text = value.currentCaptions[std::size_t(slot - 1)];
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    };
    for (const Column& c : columns) {
        const ValueColumn& value = ValueColumns::of(c.value);
        if (c.captionRight) {
            // Keeps the caption's right edge on the value's: for the second initial balance 30.7 +
            // 25 - 31.2 gives 24.5, so both end at 55.7.
            double width = c.valueLeft + valueWidth - c.captionLeft;
            d.items.push_back(text(c.captionLeft, 6.7, width, caption(value, c.slot), small, right));
        } else {
            d.items.push_back(text(c.captionLeft, 6.7, 30, caption(value, c.slot), small));
        }
        d.items.push_back(fieldItem(c.valueLeft, 11.4, valueWidth, ValueColumns::field(value, c.slot), small, right));
    }
    // The natures of both balances, to the right of the final balances:
    // each pair "file 1 / file 2" under its caption, as the balances'
    // captions name XML 1 before XML 2.
    const struct {
        V::Id value;
        double left;
    } natures[] = {{V::NatInicial, 250}, {V::NatFinal, 267}};
    // Each pair is 17 wide: value 7, slash 3, value 7. The first runs from 250 to 267, exactly
    // where the second starts, so widening one means moving the other.
    for (const auto& n : natures) {
        const ValueColumn& value = ValueColumns::of(n.value);
        d.items.push_back(text(n.left, 6.7, 17, caption(value, 1), small, Qt::AlignHCenter | Qt::AlignTop));
        d.items.push_back(fieldItem(n.left, 11.4, 7, ValueColumns::field(value, 1), small, right));
        d.items.push_back(text(n.left + 7, 11.4, 3, QStringLiteral("/"), small, Qt::AlignHCenter | Qt::AlignTop));
        d.items.push_back(fieldItem(n.left + 10, 11.4, 7, ValueColumns::field(value, 2), small));
    }
    d.items.push_back(statusItem(2.4, 16.1, 250));
    d.items.push_back(rule(20.9));

    engine().pageFooter.heightMm = 0.8;
}

} // namespace vx
