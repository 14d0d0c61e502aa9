/*
 * Builds a Firebird root folder under the user's cache, made of links to the installed engine,
 * copied character set files and its own firebird.conf, and points the FIREBIRD variable at it.
 * prepare() has to run before the client library reads its settings, which is why
 * FbClient::master() calls it first; a step that fails ends it quietly with the variable
 * untouched. Separately, checkRoomForEmbeddedEngine() runs just before FbConnection::open() turns
 * to the embedded engine, and raises ConnectionError when the file size limit or the free disk
 * space is too small.
 */
#include "firebird/FbEngineConfig.h"
#include "core/Errors.h"
#include "os/FileSizeLimit.h"
#include "os/FirebirdEngineFolders.h"
#include "os/PrivateFolder.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <filesystem>
#include <system_error>

namespace vx {

namespace {

// Set at the very end of prepare(); empty means no folder was put in place.
QString& preparedFolder()
{
    static QString folder;
    return folder;
}

QString fromPath(const std::filesystem::path& path)
{
    return QDir::fromNativeSeparators(QString::fromStdU16String(path.u16string()));
}

std::filesystem::path toPath(const QString& path)
{
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdU16String());
}

// True when `link` ends up pointing at `target`, whether it already did, was made here or was made
// by another process.
bool linkTo(const QString& link, const QString& target)
{
    const QFileInfo info(link);
    if (info.isSymLink() && info.symLinkTarget() == target)
        return true;
    // exists() follows a link, so one whose target is gone shows up only through isSymLink().
    // Either kind must go first, as QFile::link does not overwrite.
    if (info.exists() || info.isSymLink())
        QFile::remove(link);
    if (QFile::link(target, link))
        return true;
    // Another instance starting at the same moment may have made it.
    const QFileInfo again(link);
    return again.isSymLink() && again.symLinkTarget() == target;
}

// A copy counts as current when it is a real file of the same size and no older than its source; a
// link never does, even if it leads to the same content.
bool copyWhenChanged(const QFileInfo& from, const QString& to)
{
    const QFileInfo current(to);
    if (current.isFile() && !current.isSymLink() && current.size() == from.size()
        && current.lastModified() >= from.lastModified())
        return true;
    QFile source(from.absoluteFilePath());
    // QSaveFile puts the new content in place only at commit(), so a failed copy leaves the
    // earlier file as it was.
    QSaveFile copy(to);
    return source.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly) && copy.write(source.readAll()) >= 0
        && copy.commit();
}

// Returns -1 when the room cannot be told, which the caller lets pass.
std::int64_t freeBytes(QString folder)
{
    // The folder may not exist yet (the engine makes it): its nearest parent
    // holds the room it will have.
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).absolutePath();
        // A root folder is its own parent; without this stop the loop would never end there.
        if (parent == folder)
            return -1;
        folder = parent;
    }
    std::error_code ec;
    const std::filesystem::space_info room = std::filesystem::space(toPath(folder), ec);
    if (ec)
        return -1;
    return static_cast<std::int64_t>(room.available);
}

// Written with a decimal comma for the Portuguese messages: 1572864 bytes give "1,5 MB".
QString megabytes(std::int64_t bytes)
{
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','))
        + QStringLiteral(" MB");
}

} // namespace

QString FbEngineConfig::settingsText()
{
    return QStringLiteral("# Firebird settings of Verixan (rewritten at each start).\n"
                          "# The embedded engine shares the database file with the other processes\n"
                          "# that open it (the accounting system among them) instead of taking it\n"
                          "# for itself; a local server named in the settings is tried before it.\n"
                          "ServerMode = SuperClassic\n"
                          "Providers = Remote, Engine12, Loopback\n");
}

void FbEngineConfig::prepare()
{
    static bool done = false;
    if (done)
        return;
    // Set before the work, so an attempt that stops halfway is not repeated, even when
    // FbClient::master() comes back after a failed library load.
    done = true;
    // A root folder chosen from outside wins; nothing is built then and settingsFolder() stays
    // empty.
    if (!qEnvironmentVariableIsEmpty("FIREBIRD"))
        return;
    // Where the client carries its engine beside itself (Windows), it reads
    // the firebird.conf there without help.
    const QString installed = fromPath(os::FirebirdEngineFolders::installedEngine());
    if (installed.isEmpty())
        return;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return;
    const QString folder = cache + QStringLiteral("/verixan/firebird");
    if (!QDir().mkpath(folder) || !os::keepFolderPrivate(toPath(QFileInfo(folder).absolutePath()))
        || !os::keepFolderPrivate(toPath(folder)))
        return;
    // An entry the installation lacks is skipped; one that is there but cannot be linked ends the
    // preparation.
    for (const char* entry : {"firebird.msg", "plugins", "plugins.conf", "UDF", "lib", "fbtrace.conf"}) {
        const QString name = QString::fromLatin1(entry);
        if (QFileInfo::exists(installed + QLatin1Char('/') + name)
            && !linkTo(folder + QLatin1Char('/') + name, installed + QLatin1Char('/') + name))
            return;
    }
    // The character sets: their module finds its list beside the file it
    // was loaded from, so both are real files in a real folder under the
    // root (linked, WIN1252 is "not defined"). Copied when they changed.
    const QString intl = folder + QStringLiteral("/intl");
    // mkpath would accept a link to a folder, and the copies would then land in the folder it
    // points to.
    if (QFileInfo(intl).isSymLink())
        QFile::remove(intl);
    if (!QDir().mkpath(intl))
        return;
    const QDir installedIntl(installed + QStringLiteral("/intl"));
    for (const QFileInfo& f : installedIntl.entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
        if (!copyWhenChanged(f, intl + QLatin1Char('/') + f.fileName()))
            return;
    QSaveFile conf(folder + QStringLiteral("/firebird.conf"));
    if (!conf.open(QIODevice::WriteOnly) || conf.write(settingsText().toUtf8()) < 0 || !conf.commit())
        return;
    // Comes last, so that the library is sent only to a folder whose every step succeeded.
    qputenv("FIREBIRD", QFile::encodeName(folder));
    preparedFolder() = folder;
}

QString FbEngineConfig::settingsFolder()
{
    return preparedFolder();
}

// The variable, when set, takes precedence over the engine's usual place; tempFolder() follows the
// same rule.
QString FbEngineConfig::lockFolder()
{
    const QString set = qEnvironmentVariable("FIREBIRD_LOCK");
    return set.isEmpty() ? fromPath(os::FirebirdEngineFolders::lockFiles()) : set;
}

QString FbEngineConfig::tempFolder()
{
    const QString set = qEnvironmentVariable("FIREBIRD_TMP");
    return set.isEmpty() ? fromPath(os::FirebirdEngineFolders::temporaryFiles()) : set;
}

void FbEngineConfig::checkRoomForEmbeddedEngine()
{
    // No reported limit passes, and so does one exactly equal to kLargestEngineFile.
    if (const std::optional<std::int64_t> limit = os::fileSizeLimit(); limit && *limit < kLargestEngineFile)
        throw ConnectionError(
            QStringLiteral("O limite de tamanho de arquivo deste processo (%1) é menor que o necessário para os "
                           "arquivos de bloqueio do banco de dados (%2). Aumente o limite (ulimit -f) e abra o "
                           "programa novamente.")
                .arg(megabytes(*limit), megabytes(kLargestEngineFile))
                .toStdString());
    for (const QString& folder : {lockFolder(), tempFolder()}) {
        if (folder.isEmpty())
            continue;
        const std::int64_t room = freeBytes(folder);
        // A negative figure means the room is unknown, which is no reason to refuse the database.
        if (room >= 0 && room < kEngineFilesRoom)
            throw ConnectionError(
                QStringLiteral(
                    "Espaço insuficiente em disco para abrir o banco de dados: a pasta %1 tem %2 livres e o "
                    "banco de dados precisa de %3 para seus arquivos de bloqueio e temporários. Libere espaço "
                    "e tente novamente.")
                    .arg(QDir::toNativeSeparators(folder), megabytes(room), megabytes(kEngineFilesRoom))
                    .toStdString());
    }
}

} // namespace vx
