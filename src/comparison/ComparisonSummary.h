#pragma once
// The figures of the strip below a comparison grid: how many rows are shown
// (and how many the table holds), how many of the shown rows are marked, and
// the marked rows counted by the kind of their first difference.
#include <QString>
#include <string>
#include <vector>

namespace vx {

class MemTable;

class ComparisonSummary {
public:
    struct Kind {
        QString label; // short name of the difference ("Saldo inicial", ...)
        int rows = 0;
    };

    int shown = 0;
    int total = 0;
    int marked = 0;
    std::vector<Kind> kinds; // in the order the analysis tells them (not found first); unknown texts last

    // Counts over the rows the table shows now (order and filter applied).
    // `shownRows`, when given, restricts the count to those view indexes.
    static ComparisonSummary of(const MemTable& table, const std::vector<int>* shownRows = nullptr);

    // "Exibidos: 12 de 40 | Inconsistências: 3 (Saldo inicial: 2; Débito: 1)"
    QString text() const;

    // Short name of a difference description; the text itself when unknown.
    static QString kindLabel(const std::string& description);
};

} // namespace vx
