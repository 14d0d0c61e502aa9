#pragma once
// Why the reading of a file refused it (nothing of it is merged).
#include <QString>

namespace vx {

struct ReadingRefusal {
    enum class Reason {
        WrongKind,     // the document element is not of the comparison's kind; `text` is what to tell
        WrongYear,     // the exercise year is not the entity's; `text` is the entity's year
        RecordRefused, // a record the table cannot keep whole; `text` says why
        NotAPair,      // the files of the ledger/current-account check do not belong together; `text` says why
    } reason = Reason::WrongKind;
    QString text;
};

} // namespace vx
