/*
 * Counts the rows marked "DF" that the analytic-accounts filter keeps out of the grid and words
 * the count as one Portuguese line; of() gathers the numbers and text() only reads them.
 */
#include "comparison/AnalyticFilterNote.h"
#include "memtable/MemTable.h"

#include <QLocale>

namespace vx {

AnalyticFilterNote AnalyticFilterNote::of(const MemTable& table, bool boxTicked)
{
    AnalyticFilterNote note;
    if (!boxTicked || !table.active())
        return note;
    const int situacao = table.fieldIndex("SITUACAO");
    const int tipo = table.fieldIndex("TIPOCONTA");
    if (situacao < 0 || tipo < 0)
        return note;
    // totalCount() goes with storedValueAt(): both reach the rows that a filter hides, which are
    // the ones to be counted.
    const int rows = table.totalCount();
    for (int r = 0; r < rows; ++r) {
        if (table.storedValueAt(r, situacao) != "DF")
            continue;
        const std::string_view type = table.storedValueAt(r, tipo);
        if (type == "A")
            continue;
        ++note.hiddenMarked;
        // An empty type and one of blanks only both count as no type: marked rows of types "", "S"
        // and "A" give hiddenMarked 2 and notInChart 1.
        if (type.find_first_not_of(' ') == std::string_view::npos)
            ++note.notInChart;
    }
    return note;
}

QString AnalyticFilterNote::text() const
{
    if (hiddenMarked == 0)
        return {};
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    QString out = hiddenMarked == 1
        ? QStringLiteral("O filtro de contas analíticas oculta 1 linha com inconsistência")
        : QStringLiteral("O filtro de contas analíticas oculta %1 linhas com inconsistência")
              .arg(brazil.toString(hiddenMarked));
    if (notInChart == 1)
        out += QStringLiteral(" (1 de conta fora do plano de contas)");
    else if (notInChart > 1)
        out += QStringLiteral(" (%1 de contas fora do plano de contas)").arg(brazil.toString(notInChart));
    return out;
}

} // namespace vx
