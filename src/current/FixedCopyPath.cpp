/*
 * Works out the path anew on each call: drive c: if it has a root, otherwise the setting.
 */
#include "current/FixedCopyPath.h"
#include "core/ProgramFolder.h"
#include "ini/IniFile.h"
#include "os/DriveRoot.h"
#include <QDir>

namespace vx {

QString FixedCopyPath::path()
{
    if (const std::optional<std::string> root = os::driveRoot('c'))
        return QString::fromStdString(*root) + QStringLiteral("COMPARACORRENTEMES.XML");
    const QString fallback = QDir::homePath() + QStringLiteral("/COMPARACORRENTEMES.XML");
    const IniFile ini = IniFile::inFolder(ProgramFolder::path(), QStringLiteral("VERIXAN.INI"));
    const QString value = ini.readString(QStringLiteral("AUDESP"), QStringLiteral("CopiaFixaCorrente"), fallback);
    // A setting that is present but empty also gives the home folder's file, never an empty path.
    return value.isEmpty() ? fallback : value;
}

} // namespace vx
