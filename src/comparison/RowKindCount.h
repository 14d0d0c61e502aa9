#pragma once
// The rows a table shows, counted by the kind of their difference: the text
// of DESCSITUACAO of every marked row (SITUACAO not blank), whatever that
// text is, and the rows without a mark. For the last page of the printed
// analysis.
#include <QString>
#include <vector>

namespace vx {

class MemTable;

class RowKindCount {
public:
    struct Kind {
        QString description; // DESCSITUACAO as the rows hold it ("" when a marked row has none)
        int rows = 0;
    };

    int shown = 0;           // rows shown
    int unmarked = 0;        // rows shown without a mark
    std::vector<Kind> kinds; // marked rows by description: most rows first, then by text

    int marked() const { return shown - unmarked; }

    static RowKindCount of(const MemTable& table);
};

} // namespace vx
