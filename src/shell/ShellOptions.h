#pragma once
// The desktop program's own command-line options, taken out of the argument
// list before the dataset switches read their positions:
//   --pasta-programa DIR   use DIR as the program folder (demo installations, tests)
// Every other argument is left where it is, in order.
#include <QString>
#include <QStringList>

namespace vx {

class ShellOptions {
public:
    // Reads `args` (args[0] is the program). On a bad option, error() holds a
    // Portuguese message and nothing else is set.
    static ShellOptions parse(const QStringList& args);

    QString programFolder; // empty: the executable's folder
    QStringList remaining; // the arguments without our options (program first)
    QString error;

    bool ok() const { return error.isEmpty(); }
};

} // namespace vx
