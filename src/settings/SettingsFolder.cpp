#include "settings/SettingsFolder.h"
#include "core/ProgramFolder.h"
#include "ini/FileNameLookup.h"
#include "ini/IniFile.h"
#include "ini/SettingsFileBytes.h"
#include "settings/Settings.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace vx {

QString SettingsFolder::installationName(const QString& programFolder)
{
    QString path = programFolder;
    path.replace(QLatin1Char(' '), QLatin1Char('_'));
    path = path.trimmed();
    const QStringList parts = path.split(nativeSeparator());
    if (parts.size() > 2)
        return parts.at(parts.size() - 3).trimmed();
    return QString();
}

QString SettingsFolder::perUserFolder(const QString& programFolder, bool installationNaming)
{
    const QString appData = LE_VARIAVEL_AMBIENTE(QStringLiteral("APPDATA"));
    if (appData.trimmed().isEmpty())
        return QString();
    // Windows' own separator unless APPDATA is written with slashes; the
    // platform's separator where backslashes do not separate folders.
    const QString sep = appData.contains(QLatin1Char('/')) ? QStringLiteral("/") : nativeSeparator();
    QString folder = appData + sep + QStringLiteral("Norvale") + sep;
    const QString domain = LE_VARIAVEL_AMBIENTE(QStringLiteral("USERDOMAIN")).trimmed().toUpper();
    if (domain == makerLogonDomain().toUpper() || installationNaming) {
        const QString name = installationName(programFolder);
        if (!name.isEmpty())
            folder += name + sep;
    }
    return folder + QStringLiteral("KORU_8") + sep;
}

bool SettingsFolder::copyWithoutOverwrite(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isReadable())
        return false;
    const QByteArray bytes = SettingsFileBytes::read(source);
    QTemporaryFile temp(QFileInfo(target).absolutePath() + QStringLiteral("/.koru-copy-XXXXXX"));
    if (!temp.open() || temp.write(bytes) != bytes.size() || !temp.flush())
        return false;
    // The temporary file's own rename: it lets go of the file it holds open
    // first (Windows renames no open file) and refuses an existing target, so
    // a copy made meanwhile by another running instance is kept and this one
    // is dropped with the temporary.
    if (!temp.rename(target))
        return false;
    temp.setAutoRemove(false);
    return true;
}

QString SettingsFolder::resolve(const QString& fileName)
{
    const QString program = ProgramFolder::path();
    const IniFile ini = IniFile::inFolder(program, QStringLiteral("KORU.INI"));
    const bool terminal =
        ini.readString(QStringLiteral("KORU"), QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")).trimmed()
        == QStringLiteral("S");
    if (!terminal)
        return program;
    const bool naming =
        ini.readString(QStringLiteral("KORU"), QStringLiteral("TERMINAL_SERVICES_INSTALL_NORVALE_CIDADE_KORU_EXES"),
                       QStringLiteral("N"))
            .trimmed()
        == QStringLiteral("S");

    // Without APPDATA there is no per-user place: the program folder's file is read.
    const QString user = perUserFolder(program, naming);
    if (user.isEmpty())
        return program;

    if (!FileNameLookup::exists(user, fileName)) {
        if (!QDir().mkpath(user))
            return program;
        // A copy that fails (also because another running instance made it
        // first) answers with the program folder; later calls find the copy.
        if (!copyWithoutOverwrite(FileNameLookup::find(program, fileName), user + fileName))
            return program;
    }
    return FileNameLookup::exists(user, fileName) ? user : program;
}

} // namespace vx
