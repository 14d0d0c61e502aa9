#include "settings/Settings.h"
#include "core/ProgramFolder.h"
#include "errors/TfrmAppException.h"
#include "ini/FileNameLookup.h"
#include "os/Environment.h"
#include "settings/KoruSettings.h"
#include "settings/PathResolver.h"
#include "settings/SettingsFolder.h"
#include <QFileInfo>

namespace vx {

// The maker's Windows logon domain; users of that domain get the installation
// name in their private settings folder.
#ifndef VERIXAN_MAKER_DOMAIN
#define VERIXAN_MAKER_DOMAIN "NORVALE"
#endif

QString makerLogonDomain()
{
    return QStringLiteral(VERIXAN_MAKER_DOMAIN);
}

QString LE_VARIAVEL_AMBIENTE(const QString& name)
{
    return QString::fromStdString(os::environmentVariable(name.toStdString()));
}

QString NOME_MODULO()
{
    const QString file = ProgramFolder::executableFileName().toLower();
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    QString name = file;
    if (dot >= 0) {
        const QString ext = file.mid(dot);
        name.remove(ext);
    }
    return name.trimmed();
}

QString RETORNA_PASTA_INI(const QString& fileName)
{
    // The maker's server program keeps the platform's own error handling.
    if (NOME_MODULO().toLower().trimmed() != QStringLiteral("lumo_servidor"))
        TfrmAppException::INSTALA_APP_EXCEPTION();
    return SettingsFolder::resolve(fileName);
}

QString RETORNA_CAMINHO(const QString& code)
{
    const QString folder = RETORNA_PASTA_INI(QStringLiteral("KORU.INI"));
    const KoruSettings settings = KoruSettings::read(FileNameLookup::find(folder, QStringLiteral("koru.ini")));
    return PathResolver(settings).resolve(code);
}

} // namespace vx
