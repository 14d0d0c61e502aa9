/*
 * Writes the connection parameters as text and tells a server address from a local path by its
 * first colon.
 */
#include "firebird/FbConnectParams.h"
#include <QStringList>

namespace vx {

QString FbConnectParams::toText() const
{
    // FbConnection::attach builds its request from the fields, not from this text.
    QStringList lines;
    lines << QStringLiteral("DriverID=FB") << QStringLiteral("Database=") + database
          << QStringLiteral("User_Name=") + userName << QStringLiteral("Password=") + password
          << QStringLiteral("RoleName=") + roleName << QStringLiteral("ServerCharSet=") + charSet
          << QStringLiteral("SQLDialect=") + QString::number(sqlDialect) << QStringLiteral("Trim Char=True")
          << QStringLiteral("IsolationLevel=ReadCommitted") << QStringLiteral("WaitOnLocks=True")
          << QStringLiteral("CommitRetain=False") << QStringLiteral("BlobSize=-1") << QStringLiteral("LocaleCode=0000")
          << QStringLiteral("UseUniCode=False");
    return lines.join(QStringLiteral("\r\n"));
}

bool FbConnectParams::isRemote() const
{
    const qsizetype colon = database.indexOf(QLatin1Char(':'));
    // "C:/x.fdb" has its colon at 1 and is a file; "srv:/x.fdb" has it at 3 and is remote. No
    // colon gives -1, a file.
    return colon > 1;
}

} // namespace vx
