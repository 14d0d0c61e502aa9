#pragma once
// Runs SQL on a database with isql, as the accounting system would change its
// own tables while this program reads them: the embedded engine for a file
// path, a server for "host/port:path" (user and password of the test
// installation, passed in isql's environment).
#include <QProcess>
#include <QString>
#include <QTemporaryFile>

namespace vx::test {

// isql's complaint, empty when the script ran.
inline QString runIsql(const QString& database, const QString& sql)
{
    QTemporaryFile script;
    if (!script.open())
        return QStringLiteral("no temporary file");
    script.write(sql.toUtf8());
    script.close();
    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), QStringLiteral("KORUDBA8"));
    env.insert(QStringLiteral("ISC_PASSWORD"), QStringLiteral("tovu"));
    isql.setProcessEnvironment(env);
    isql.start(QStringLiteral("isql-fb"),
               {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-m"), QStringLiteral("-ch"),
                QStringLiteral("UTF8"), database, QStringLiteral("-i"), script.fileName()});
    if (!isql.waitForFinished(60000))
        return QStringLiteral("isql did not finish");
    const QString out = QString::fromUtf8(isql.readAll());
    return isql.exitStatus() == QProcess::NormalExit && isql.exitCode() == 0
        ? QString()
        : out + QStringLiteral(" (exit ") + QString::number(isql.exitCode()) + QStringLiteral(")");
}

} // namespace vx::test
