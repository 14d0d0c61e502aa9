/*
 * Reads the installer's address from the settings and tests addresses; configured() does not apply
 * isWebAddress(), so its caller must.
 */
#include "validation/DownloadAddress.h"
#include "core/ProgramFolder.h"
#include "ini/IniFile.h"
#include <QUrl>

namespace vx {

namespace {
const QString kDownloadDefault = QStringLiteral("http://www.norvale.com.br/koru8/msxml6.msi");
} // namespace

QString DownloadAddress::configured()
{
    const IniFile ini = IniFile::inFolder(ProgramFolder::path(), QStringLiteral("VERIXAN.INI"));
    return ini.readString(QStringLiteral("AUDESP"), QStringLiteral("DownloadMSXML"), kDownloadDefault);
}

bool DownloadAddress::isWebAddress(const QString& address)
{
    // StrictMode makes malformed text invalid where the default mode would try to repair it.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

} // namespace vx
