#pragma once
// What "Conferir" did, with the values its messages need: a box left
// empty, a file of the wrong kind, refused by its check or its reading, or
// both files read and the result table filled (the verdict).
#include "comparison/InsertionOutcome.h"
#include "comparison/ReadingRefusal.h"
#include "reconciliation/ConferenciaOutcome.h"
#include <QString>

namespace vx {

struct ConferenciaRunOutcome {
    enum class Kind {
        NoLedgerFile,  // the ledger file's box names no file
        NoCurrentFile, // the current-account file's box names no file
        WrongKind,     // `file` is not of the kind its box asks for (`ledger`: the ledger file's box)
        CheckFailed,   // the check of `file` refused it: `check` says why, as an insertion's outcome would
        FileGone,      // `file` went away after its check
        Refused,       // the reading of `file` refused it (`refusal`)
        Checked,       // both files read, the result table filled: `verdict`
    } kind = Kind::NoLedgerFile;

    QString file;
    bool ledger = false;
    InsertionOutcome check;
    ReadingRefusal refusal;
    ConferenciaOutcome::Verdict verdict = ConferenciaOutcome::Verdict::NothingToCheck;
};

} // namespace vx
