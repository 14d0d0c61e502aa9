/*
 * Lets ShellOptions take its own options out first, then accepts what is left only if it is the
 * tool's name and one folder.
 */
#include "ScreenshotOptions.h"
#include "shell/ShellOptions.h"

#include <QFileInfo>

namespace vx {

ScreenshotOptions ScreenshotOptions::parse(const QStringList& args)
{
    ScreenshotOptions o;
    const ShellOptions shell = ShellOptions::parse(args);
    if (!shell.ok()) {
        o.error = shell.error;
        return o;
    }
    // A leftover starting with "--" is an unknown option, not a folder name.
    if (shell.remaining.size() != 2 || shell.remaining[1].isEmpty()
        || shell.remaining[1].startsWith(QLatin1String("--"))) {
        o.error = QStringLiteral("Uso: verix-screenshots [--pasta-programa PASTA] PASTA_DAS_IMAGENS");
        return o;
    }
    o.programFolder = shell.programFolder;
    o.outDir = QFileInfo(shell.remaining[1]).absoluteFilePath();
    return o;
}

} // namespace vx
