#include "data/Credentials.h"
#include "core/ProgramFolder.h"
#include "ini/IniFile.h"

namespace vx {

QString Credentials::setting(const char* environmentName, const QString& key, const QString& fallback)
{
    const QString fromEnvironment = qEnvironmentVariable(environmentName);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const IniFile ini = IniFile::inFolder(ProgramFolder::path(), QStringLiteral("VERIXAN.INI"));
    if (ini.hasKey(QStringLiteral("BANCO"), key))
        return ini.readString(QStringLiteral("BANCO"), key);
    return fallback;
}

QString Credentials::userName()
{
    return setting("ISC_USER", QStringLiteral("Usuario"), defaultUserName());
}

QString Credentials::password()
{
    return setting("ISC_PASSWORD", QStringLiteral("Senha"), defaultPassword());
}

} // namespace vx
