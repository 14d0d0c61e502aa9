/*
 * Picks the path by platform at compile time; outside Windows the setting is read again at each
 * call.
 */
#include "current/FixedCopyPath.h"
#include "core/ProgramFolder.h"
#include "ini/IniFile.h"
#include <QDir>

namespace vx {

QString FixedCopyPath::path()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\COMPARACORRENTEMES.XML");
#else
    const QString fallback = QDir::homePath() + QStringLiteral("/COMPARACORRENTEMES.XML");
    const IniFile ini = IniFile::inFolder(ProgramFolder::path(), QStringLiteral("VERIXAN.INI"));
    const QString value = ini.readString(QStringLiteral("AUDESP"), QStringLiteral("CopiaFixaCorrente"), fallback);
    // A setting that is present but blank also gives the home folder file.
    return value.isEmpty() ? fallback : value;
#endif
}

} // namespace vx
