/*
 * Walks the arguments once, taking out the folder option with its value and passing the rest on in
 * order.
 */
#include "shell/ShellOptions.h"
#include <QFileInfo>

namespace vx {

ShellOptions ShellOptions::parse(const QStringList& args)
{
    ShellOptions o;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (i == 0 || a != QLatin1String("--pasta-programa")) {
            o.remaining << a;
            continue;
        }
        // A value that starts with "--" is read as the next option, so the folder counts as
        // missing.
        if (i + 1 >= args.size() || args[i + 1].isEmpty() || args[i + 1].startsWith(QLatin1String("--"))) {
            ShellOptions bad;
            bad.error = QStringLiteral("A opção %1 precisa de uma pasta.").arg(a);
            return bad;
        }
        // The increment also skips the value, keeping it out of `remaining`. When the option is
        // repeated, the last folder wins.
        QString value = args[++i];
        if (!QFileInfo(value).isDir()) {
            ShellOptions bad;
            bad.error = QStringLiteral("A pasta do programa não existe: %1").arg(value);
            return bad;
        }
        o.programFolder = QFileInfo(value).absoluteFilePath();
    }
    return o;
}

} // namespace vx
