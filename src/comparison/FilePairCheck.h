#pragma once
// Whether the file about to become file 2 suits file 1: the very same file
// (the same path, or the same size and the same bytes) is no comparison at
// all; a file of another month or entity is most likely the wrong one, which
// the user is asked about before it is merged.
#include "comparison/SlotFile.h"
#include <QString>

namespace vx {

class FilePairCheck {
public:
    // Whether the file at `path` is the file that `first` was read from (the
    // same file, or a copy of it byte for byte).
    static bool sameFile(const SlotFile& first, const QString& path);
    // The warning that refuses the very same file as file 2.
    static QString sameFileMessage(const SlotFile& first);
    // The questions to ask when `second` is of another month or entity than
    // `first` (none when they agree, or when either does not say).
    static QStringList mismatchQuestions(const SlotFile& first, const SlotFile& second);
};

} // namespace vx
