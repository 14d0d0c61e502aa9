#pragma once
// The command line of the screenshot tool:
//   verix-screenshots [--pasta-programa PASTA] PASTA_DAS_IMAGENS
// The program folder option is the desktop program's own (ShellOptions).
#include <QString>
#include <QStringList>

namespace vx {

class ScreenshotOptions {
public:
    // Reads `args` (args[0] is the tool). On a bad command line, error()
    // holds a Portuguese message and nothing else is set.
    static ScreenshotOptions parse(const QStringList& args);

    QString programFolder; // empty: the executable's folder
    QString outDir;        // absolute path of the folder the pictures go to
    QString error;

    bool ok() const { return error.isEmpty(); }
};

} // namespace vx
