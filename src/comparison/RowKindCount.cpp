/*
 * Walks the shown rows once, tallying marked rows by their exact description text, then sorts the
 * tallies and converts them for display. Every row lands in one tally, so unmarked plus the rows
 * of all kinds equals shown.
 */
#include "comparison/RowKindCount.h"
#include "memtable/MemTable.h"
#include <algorithm>
#include <string>
#include <utility>

namespace vx {

namespace {

bool blank(std::string_view text)
{
    // An empty text is blank too, as all_of holds over no characters; a tab is not.
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

} // namespace

RowKindCount RowKindCount::of(const MemTable& table)
{
    RowKindCount count;
    if (!table.active())
        return count;
    const int situacao = table.fieldIndex("SITUACAO");
    const int desc = table.fieldIndex("DESCSITUACAO");
    // Few distinct descriptions exist: a short list searched in place.
    std::vector<std::pair<std::string, int>> byText;
    count.shown = table.recordCount();
    for (int i = 0; i < count.shown; ++i) {
        if (situacao < 0 || blank(table.valueAt(i, situacao))) {
            ++count.unmarked;
            continue;
        }
        // Without a DESCSITUACAO field, all marked rows fall into one kind with an empty text.
        const std::string_view text = desc < 0 ? std::string_view() : table.valueAt(i, desc);
        auto it = std::find_if(byText.begin(), byText.end(), [&](const auto& kind) { return kind.first == text; });
        if (it == byText.end())
            byText.emplace_back(std::string(text), 1);
        else
            ++it->second;
    }
    // Texts are distinct here, so the order is fixed even on ties: A 3, B 5, C 3 gives B, A, C.
    std::sort(byText.begin(), byText.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    for (const auto& [text, rows] : byText)
        count.kinds.push_back({QString::fromUtf8(text.data(), qsizetype(text.size())), rows});
    return count;
}

} // namespace vx
