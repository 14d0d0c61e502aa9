/*
 * Finds the database login anew on each request: setting() tries the environment variable, then
 * the settings file, and throws AppError naming both places when neither has it. knownValues()
 * instead gathers both sources, whichever one setting() would choose.
 */
#include "data/Credentials.h"
#include "core/Errors.h"
#include "core/ProgramFolder.h"
#include "ini/IniFile.h"

namespace vx {

namespace {
const QString kSection = QStringLiteral("BANCO");
const QString kUserKey = QStringLiteral("Usuario");
const QString kPasswordKey = QStringLiteral("Senha");

IniFile settingsFile()
{
    return IniFile::inFolder(ProgramFolder::path(), QStringLiteral("VERIXAN.INI"));
}
} // namespace

QString Credentials::setting(const char* environmentName, const QString& key, const QString& what)
{
    const QString fromEnvironment = qEnvironmentVariable(environmentName);
    // A variable set to empty text counts as unset, so an empty ISC_USER falls through to the
    // file's key.
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const IniFile ini = settingsFile();
    if (ini.hasKey(kSection, key))
        return ini.readString(kSection, key);
    // The multi-argument arg() fills every place in one pass, so a "%1" inside the path is not
    // replaced again.
    throw AppError((QStringLiteral("%1: informe a chave \"%2\" da seção [%3] "
                                   "do arquivo %4 (ou a variável de ambiente %5).")
                        .arg(what, key, kSection, ini.path(), QString::fromLatin1(environmentName)))
                       .toStdString());
}

QString Credentials::userName()
{
    return setting("ISC_USER", kUserKey, QStringLiteral("Usuário do banco de dados não configurado"));
}

QString Credentials::password()
{
    return setting("ISC_PASSWORD", kPasswordKey, QStringLiteral("Senha do banco de dados não configurada"));
}

QStringList Credentials::knownValues()
{
    QStringList values{qEnvironmentVariable("ISC_USER"), qEnvironmentVariable("ISC_PASSWORD")};
    try {
        const IniFile ini = settingsFile();
        values << ini.readString(kSection, kUserKey) << ini.readString(kSection, kPasswordKey);
    } catch (...) {
        // A settings file that cannot be read holds nothing to mask.
    }
    // A null QString equals an empty one, so this drops unset variables and empty keys alike.
    values.removeAll(QString());
    return values;
}

} // namespace vx
