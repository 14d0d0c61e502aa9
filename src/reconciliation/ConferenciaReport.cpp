/*
 * Lays out the printed report: page header, a group per entity, and one detail band per ledger
 * account. The band holds the account's line, a grid of four figures by three rows, and the status
 * text. Items are bound to data by field name, so the names built here must match the fields of
 * the report's data.
 */
#include "reconciliation/ConferenciaReport.h"

namespace vx {

ConferenciaReport::ConferenciaReport(ComparisonSession& window)
    : ComparisonReport(window, QStringLiteral("Conferência Balancete x Conta Corrente"), QStringLiteral("ENTIDADE"))
{
    buildPageHeader(3.969, 10.054, 15.081);
    buildEntityGroupHeader(9.0);

    const QFont label = times(8, true);
    const QFont small = arial(8);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    constexpr double rowLabelWidth = 34;
    constexpr double valueWidth = 38;
    constexpr double firstValue = 40;
    // A reference to the engine's own band: the assignment to `items` replaces what it held, and
    // the later calls append.
    ReportBand& d = engine().detail;
    d.heightMm = 27.5;
    d.items = {
        fieldItem(2.381, 1.588, 27, "CONTACONTABIL", label),
        fieldItem(31, 1.588, 120, "NOME_CONPLA", label),
        fieldItem(152, 1.588, 60, "QTDCORRENTES", small),
        text(212, 1.588, 40, QStringLiteral("contas correntes"), small),
    };
    const char* const captions[] = {"Saldo Inicial", "Débitos", "Créditos", "Saldo Final"};
    const char* const bases[] = {"SALDOINICIAL", "DEBITO", "CREDITO", "SALDOFINAL"};
    struct Line {
        const char* title;
        const char* prefix;
        const char* suffix;
    };
    const Line lines[] = {{"Balancete", "", "1"}, {"Contas Correntes", "", "2"}, {"Diferença", "DIF", ""}};
    // Columns start every 42 mm, at 40, 82, 124 and 166, so the last one ends at 204.
    for (int c = 0; c < 4; ++c)
        d.items.push_back(
            text(firstValue + c * (valueWidth + 4), 6.3, valueWidth, QString::fromUtf8(captions[c]), label, right));
    for (int l = 0; l < 3; ++l) {
        // The rows start at 10.3, 14.1 and 17.9 mm, which leaves the last one above the status
        // text at 21.8.
        const double top = 10.3 + l * 3.8;
        d.items.push_back(text(2.381, top, rowLabelWidth, QString::fromUtf8(lines[l].title), small));
        for (int c = 0; c < 4; ++c) {
            // For the first column the three rows give SALDOINICIAL1, SALDOINICIAL2 and
            // DIFSALDOINICIAL.
            const std::string name = std::string(lines[l].prefix) + bases[c] + lines[l].suffix;
            d.items.push_back(
                fieldItem(firstValue + c * (valueWidth + 4), top, valueWidth, name.c_str(), small, right));
        }
    }
    d.items.push_back(statusItem(2.381, 21.8, 270));
    // The closing line must stay inside the band's 27.5 mm; a taller grid means moving this, the
    // status text and the height together.
    d.items.push_back(rule(26.9));
}

} // namespace vx
