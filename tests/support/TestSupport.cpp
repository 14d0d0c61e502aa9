/*
 * Gives the tests their paths, file access and a ready-made program folder, and probes the running
 * process through /proc. The base paths come from macros fixed at build time. makeInstallation
 * joins the pieces: it copies the test database and writes the INI files through writeFile. A file
 * that cannot be read gives an empty result, while a target that cannot be opened or copied to
 * throws.
 */
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <clocale>
#include <fstream>
#include <stdexcept>

namespace vx::test {

namespace {
// The programs take the C library's locale from the environment when Qt
// starts; a test program that makes no application object does the same
// here, so that every test sees the locale it runs under (VERIXAN_TEST_LANG).
[[maybe_unused]] const bool localeFromEnvironment = std::setlocale(LC_ALL, "") != nullptr;
}

QString fixturePath(const QString& relative)
{
    QString base = QStringLiteral(VERIXAN_TEST_DATA);
    return relative.isEmpty() ? base : base + QLatin1Char('/') + relative;
}

QString sourceRoot()
{
    return QStringLiteral(VERIXAN_SOURCE_ROOT);
}

QString testDatabasePath()
{
    return QStringLiteral(VERIXAN_BINARY_ROOT) + QStringLiteral("/testdb/KORU2024.FDB");
}

QString demoSchemaFolder()
{
    return sourceRoot() + QStringLiteral("/demo/xsd");
}

// An unreadable file and an empty one look the same to the caller.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Missing parent folders are made first, since opening a file for writing does not make them.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    f.write(bytes);
}

QString makeInstallation(const QString& dir, const QString& year, bool withDatabase)
{
    QString prog = QDir(dir).absolutePath() + QLatin1Char('/');
    QString data = prog + QStringLiteral("dados/KORU_8/");
    QDir().mkpath(data + QStringLiteral("ARQ") + year);
    if (withDatabase) {
        QString target = data + QStringLiteral("ARQ") + year + QStringLiteral("/KORU") + year + QStringLiteral(".FDB");
        // QFile::copy refuses to overwrite, so a copy left by an earlier call for the same folder
        // has to go first.
        QFile::remove(target);
        if (!QFile::copy(testDatabasePath(), target))
            throw std::runtime_error("cannot copy the test database to " + target.toStdString());
        // Qt carries the source's permissions over to the copy, so write access is set here
        // whatever the source has.
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    }
    // The INI files are written anew on each call, so calling again on the same folder restores
    // them after a test changed them.
    writeFile(prog + QStringLiteral("KORU.INI"),
              QStringLiteral("[KORU]\r\nAno=%1\r\nServidor=\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%2\r\n")
                  .arg(year, data)
                  .toUtf8());
    writeFile(prog + QStringLiteral("AUDESP.INI"),
              QStringLiteral("[PATH]\r\nXSDOFICIAL=%1\r\n").arg(demoSchemaFolder()).toUtf8());
    writeFile(prog + QStringLiteral("VERIXAN.INI"),
              QStringLiteral("[BANCO]\r\nUsuario=KORUDBA8\r\nSenha=tovu\r\n").toUtf8());
    return prog;
}

QStringList outputLines(const QByteArray& bytes)
{
    QStringList lines;
    for (QString line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Trimming serves only the test for blankness; a kept line retains its indentation.
        if (!line.trimmed().isEmpty())
            lines << line;
    }
    return lines;
}

void startCompareProgram(QProcess& process, const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VERIXAN_BINARY_ROOT) + QStringLiteral("/bin/verixduo-compare"), args);
}

long long addressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    // Each turn reads a line's first word as the key and skips the rest of that line. VmSize is
    // given in kB, hence the factor 1024 below.
    while (status >> key) {
        if (key == "VmSize:") {
            long long kb = 0;
            status >> kb;
            return kb * 1024;
        }
        std::getline(status, key);
    }
    return 0;
}

long long bytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    while (io >> key) {
        if (key == "rchar:") {
            long long bytes = -1;
            io >> bytes;
            return bytes;
        }
        std::getline(io, key);
    }
    return -1;
}

} // namespace vx::test
