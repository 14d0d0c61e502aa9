#pragma once
// The files a command-line run is asked to write (--salvar, --csv, --xlsx,
// --pdf), checked before anything is read or written: none may name one of
// the two input files, however it is spelled or linked, and none may be a
// symbolic link, which would send the writing to another file.
#include "cli/CompareOptions.h"

namespace vx {

class OutputTargets {
public:
    // The Portuguese explanation of the first output that cannot be written,
    // or an empty text when every output may be written.
    static QString problem(const CompareOptions& options);
};

} // namespace vx
