#include "shell/ShellOptions.h"
#include <QFileInfo>

namespace vx {

ShellOptions ShellOptions::parse(const QStringList& args)
{
    ShellOptions o;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool folderOption = a == QLatin1String("--pasta-programa");
        const bool shotsOption = a == QLatin1String("--screenshots");
        if (i == 0 || (!folderOption && !shotsOption)) {
            o.remaining << a;
            continue;
        }
        if (i + 1 >= args.size() || args[i + 1].isEmpty() || args[i + 1].startsWith(QLatin1String("--"))) {
            ShellOptions bad;
            bad.error = QStringLiteral("A opção %1 precisa de uma pasta.").arg(a);
            return bad;
        }
        QString value = args[++i];
        if (folderOption) {
            if (!QFileInfo(value).isDir()) {
                ShellOptions bad;
                bad.error = QStringLiteral("A pasta do programa não existe: %1").arg(value);
                return bad;
            }
            o.programFolder = QFileInfo(value).absoluteFilePath();
        } else {
            o.screenshotDir = QFileInfo(value).absoluteFilePath();
        }
    }
    return o;
}

} // namespace vx
