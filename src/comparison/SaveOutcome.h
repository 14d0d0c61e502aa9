#pragma once
// What a save of the comparison table did.
#include <QString>

namespace vx {

struct SaveOutcome {
    enum class Kind {
        NothingToSave, // the table has no rows
        SymbolicLink,  // a target is a symbolic link (`link` to `linkTarget`): nothing written
        NotReplaced,   // the saved analysis changed elsewhere and was kept, as asked
        Saved,
    } kind = Kind::NothingToSave;
    QString link;
    QString linkTarget;

    bool saved() const { return kind == Kind::Saved; }
};

} // namespace vx
