#pragma once
// What the reading of the saved analysis gave when the comparison opened.
#include <QString>

namespace vx {

struct ReloadOutcome {
    enum class Kind {
        Loaded,     // read, or none saved: the table is empty
        Cancelled,  // stopped by the user: the table is empty, the file untouched
        Unreadable, // damaged (`failure` says why): the table is empty, the file untouched
    } kind = Kind::Loaded;
    QString path;
    QString failure;
};

} // namespace vx
