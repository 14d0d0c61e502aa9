/*
 * Reads two connection settings from the program folder's INI file, opening it anew on each call
 * so that an edit counts at the next connection. Missing values fall back to the restrictive
 * choice, while unusable ones throw, with the key, section and file path in the message, instead
 * of being replaced by a default.
 */
#include "data/ServerAccess.h"
#include "core/Errors.h"
#include "core/ProgramFolder.h"
#include "ini/IniFile.h"
#include <QRegularExpression>

namespace vx {

namespace {
const QString kSection = QStringLiteral("BANCO");
const QString kLocalServerKey = QStringLiteral("ServidorLocal");
const QString kLegacyAuthKey = QStringLiteral("AutenticacaoLegada");

IniFile settingsFile()
{
    return IniFile::inFolder(ProgramFolder::path(), QStringLiteral("VERIXAN.INI"));
}
} // namespace

QString ServerAccess::localServer()
{
    const IniFile ini = settingsFile();
    const QString server = ini.readString(kSection, kLocalServerKey).trimmed();
    // A host name or address, with an optional "/port": anything else would
    // change what the client library makes of "server:path".
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9._-]+(/[0-9]{1,5})?$"));
    // "localhost/3050" passes; "localhost:3050" is refused because a colon is not among the
    // accepted characters. Empty skips the test, as it means no server.
    if (!server.isEmpty() && !valid.match(server).hasMatch())
        throw AppError(QStringLiteral("Servidor local inválido na chave \"%1\" da seção [%2] do arquivo %3: \"%4\". "
                                      "Informe o nome ou o endereço do servidor, com a porta opcional depois de "
                                      "uma barra (por exemplo localhost/3050), ou deixe a chave vazia.")
                           .arg(kLocalServerKey, kSection, ini.path(), server)
                           .toStdString());
    return server;
}

bool ServerAccess::legacyAuth()
{
    const IniFile ini = settingsFile();
    // Trimming and upper-casing make " s " count as S; a value such as "1" reaches the throw
    // below.
    const QString value = ini.readString(kSection, kLegacyAuthKey).trimmed().toUpper();
    if (value.isEmpty() || value == QLatin1String("N"))
        return false;
    if (value == QLatin1String("S"))
        return true;
    throw AppError(QStringLiteral("Valor inválido na chave \"%1\" da seção [%2] do arquivo %3: informe S ou N.")
                       .arg(kLegacyAuthKey, kSection, ini.path())
                       .toStdString());
}

} // namespace vx
