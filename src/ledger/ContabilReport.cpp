/*
 * Lays out the report in its constructor: base-class helpers add the page header, entity group
 * header and summary page, then the detail band is filled with the account, its status and six
 * columns of captioned values. Value items carry field names and column captions carry functions,
 * so their text is worked out later.
 */
#include "ledger/ContabilReport.h"

namespace vx {

ContabilReport::ContabilReport(ComparisonWindow& window)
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
    // This assignment replaces the list, so it must come before the loop that appends to it.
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
        int slot; // the file whose values the column holds
    };
    // Two lines of captions, each over a line of values; columns left to
    // right, each file's column named by the file's role and month, a little
    // smaller than the values so that "Saldo Inicial gerado 03/24" fits.
    const Column columns[] = {
        {"Saldo Inicial", 2.91, "SALDOINICIAL1", "Crédito", 9.133, "CREDITO1", 2.91, 1},
        {"Saldo Inicial", 36.513, "SALDOINICIAL2", "Crédito", 41.593, "CREDITO2", 36.513, 2},
        {"Nat.Inicial", 69.321, "NATINICIAL1", "Saldo Final", 70.464, "SALDOFINAL1", 69.321, 1},
        {"Nat.Inicial", 102.394, "NATINICIAL2", "Saldo Final", 102.394, "SALDOFINAL2", 102.394, 2},
        {"Débito", 133.35, "DEBITO1", "Nat. Final", 136.525, "NATFINAL1", 133.35, 1},
        {"Débito", 171.99, "DEBITO2", "Nat. Final", 168.011, "NATFINAL2", 165.894, 2},
    };
    // Each pass adds four items from top to bottom: the first column puts "Saldo Inicial" at
    // 6.879, SALDOINICIAL1 at 11.377, "Crédito" at 15.875 and CREDITO1 at 20.373, with both values
    // starting at 2.91.
    for (const Column& c : columns) {
        ReportItem caption1 = text(c.captionLeft1, 6.879, 31, {}, captionFont);
        // Caption and slot are captured by copy because the columns array ends with the
        // constructor. The captured this pointer means the report object must outlive its items
        // and stay in place.
        caption1.value = [this, base = QString::fromUtf8(c.caption1), slot = c.slot] {
            return slotCaption(base, slot);
        };
        d.items.push_back(caption1);
        d.items.push_back(fieldItem(c.valueLeft, 11.377, valueWidth, c.field1, small, right));
        ReportItem caption2 = text(c.captionLeft2, 15.875, 31, {}, captionFont);
        caption2.value = [this, base = QString::fromUtf8(c.caption2), slot = c.slot] {
            return slotCaption(base, slot);
        };
        d.items.push_back(caption2);
        d.items.push_back(fieldItem(c.valueLeft, 20.373, valueWidth, c.field2, small, right));
    }
    d.items.push_back(rule(24.606));
}

} // namespace vx
