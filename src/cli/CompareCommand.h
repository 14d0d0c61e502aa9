#pragma once
// Runs one comparison from the command line with the same code as the windows:
// file 1 is validated, read, merged and analysed, then file 2; the messages the
// window would show go to standard error, one line each.
#include "cli/CompareOptions.h"
#include <QTextStream>

namespace vx {

class CompareCommand {
public:
    enum Exit { NoInconsistency = 0, Inconsistencies = 1, Failure = 2 };

    CompareCommand(const CompareOptions& options, QTextStream& out, QTextStream& err);
    int run();

private:
    const CompareOptions& options_;
    QTextStream& out_;
    QTextStream& err_;
};

} // namespace vx
