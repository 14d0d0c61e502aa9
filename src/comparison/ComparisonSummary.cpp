/*
 * Turns a comparison table into the figures of the strip and words them in Portuguese. of() passes
 * once over the rows, gathering each raw description with its count, then moves the counts into
 * `kinds` in the order of known(), leftovers last. text() formats what the object already holds
 * and needs no table. kindLabel() translates from the same list as of(), so both name a difference
 * alike.
 */
#include "comparison/ComparisonSummary.h"
#include "comparison/ComparisonAnalysis.h"
#include "comparison/ValueColumns.h"
#include "memtable/MemTable.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>

namespace vx {

namespace {

// Holds views, not text: what notFoundText() and the value columns return must live as long as the
// list in known().
struct KnownKind {
    std::string_view description;
    std::string_view label;
};

// The descriptions the analysis writes, in the order it tells them: rows that
// one file does not list, apart from the rows both list with different values;
// then the pairs in the order it compares them.
const std::vector<KnownKind>& known()
{
    static const std::vector<KnownKind> kinds = [] {
        std::vector<KnownKind> out = {
            {ComparisonAnalysis::notFoundText(1), "Não encontrado no XML 1"},
            {ComparisonAnalysis::notFoundText(2), "Não encontrado no XML 2"},
        };
        for (const ValueColumn* column : ValueColumns::compared())
            out.push_back({column->difference, column->kind});
        return out;
    }();
    return kinds;
}

QString fromUtf8(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QString number(int n)
{
    // Brazilian grouping, so 12345 reads "12.345".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

} // namespace

QString ComparisonSummary::kindLabel(const std::string& description)
{
    for (const KnownKind& k : known()) {
        if (description == k.description)
            return fromUtf8(k.label);
    }
    return description.empty() ? QStringLiteral("Sem descrição") : QString::fromStdString(description);
}

ComparisonSummary ComparisonSummary::of(const MemTable& table, const std::vector<int>* shownRows)
{
    ComparisonSummary s;
    // An inactive table gives zeros and no kinds.
    if (!table.active())
        return s;
    s.total = table.totalCount();
    // A negative index means the field is missing: without SITUACAO no row counts as marked,
    // without DESCSITUACAO each marked row counts under the empty text.
    const int situacao = table.fieldIndex("SITUACAO");
    const int desc = table.fieldIndex("DESCSITUACAO");
    // Few distinct descriptions exist: a short list searched in place keeps
    // half a million rows free of allocations.
    std::vector<std::pair<std::string, int>> byDescription;
    auto count = [&](int viewIndex) {
        // Counted before the mark is looked at, so unmarked rows are in `shown` too.
        ++s.shown;
        if (situacao < 0 || table.valueAt(viewIndex, situacao) != "DF")
            return;
        ++s.marked;
        const std::string_view text = desc < 0 ? std::string_view() : table.valueAt(viewIndex, desc);
        for (auto& [description, rows] : byDescription) {
            if (description == text) {
                ++rows;
                return;
            }
        }
        byDescription.emplace_back(std::string(text), 1);
    };
    // An empty list is not the same as null: it gives `shown` 0, while null counts the whole view.
    if (shownRows) {
        for (int i : *shownRows)
            count(i);
    } else {
        const int rows = table.recordCount();
        for (int i = 0; i < rows; ++i)
            count(i);
    }
    for (const KnownKind& k : known()) {
        auto it = std::find_if(byDescription.begin(), byDescription.end(),
                               [&](const auto& entry) { return entry.first == k.description; });
        if (it == byDescription.end())
            continue;
        // The count is read before the erase, which invalidates `it`. Erasing leaves in the list
        // just the texts known() does not have.
        s.kinds.push_back({fromUtf8(k.label), it->second});
        byDescription.erase(it);
    }
    // Other texts last, in text order.
    std::sort(byDescription.begin(), byDescription.end());
    // An empty description sorts first here and is labelled "Sem descrição".
    for (const auto& [description, rows] : byDescription)
        s.kinds.push_back({kindLabel(description), rows});
    return s;
}

QString ComparisonSummary::text() const
{
    QString out =
        QStringLiteral("Exibidos: %1 de %2 | Inconsistências: %3").arg(number(shown), number(total), number(marked));
    if (!kinds.empty()) {
        QStringList parts;
        for (const Kind& k : kinds)
            parts << k.label + QStringLiteral(": ") + number(k.rows);
        out += QStringLiteral(" (") + parts.join(QStringLiteral("; ")) + QLatin1Char(')');
    }
    return out;
}

} // namespace vx
