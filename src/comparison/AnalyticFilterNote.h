#pragma once
// What "Filtra apenas Contas Analiticas" hides of the marked rows: every row
// marked "DF" whose account is not analytic (type other than "A"), among them
// the accounts that the chart of accounts does not hold (no type at all), so
// that no difference disappears from the grid without a word.
#include <QString>

namespace vx {

class MemTable;

class AnalyticFilterNote {
public:
    int hiddenMarked = 0; // marked rows the box hides
    int notInChart = 0;   // of those, accounts without a type

    // Counts over every row of the table, shown or not; nothing when the box
    // is unticked or the table has no account type.
    static AnalyticFilterNote of(const MemTable& table, bool boxTicked);

    // One line for the summary strip; empty when the box hides no marked row.
    QString text() const;
};

} // namespace vx
