/*
 * Builds a Firebird root folder in the user's cache and points the FIREBIRD environment variable
 * at it, so that the engine reads the settings written here. prepare() links the installed files,
 * copies the character sets, writes firebird.conf and sets the variable last; a step that fails
 * returns early and leaves the variable alone. It has to run before the client library reads its
 * settings, which FbClient::master() sees to. checkRoomForEmbeddedEngine() stands apart and checks
 * the file size limit and free disk space before an embedded open.
 */
#include "firebird/FbEngineConfig.h"
#include "core/Errors.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace vx {

namespace {

// Stays empty until prepare() has finished every step, so an empty settingsFolder() means no
// folder was set up in this run.
QString& preparedFolder()
{
    static QString folder;
    return folder;
}

#ifndef _WIN32
// The installed Firebird's own folder (messages, plugins, character sets).
QString installedRoot()
{
    // Covers installations one level down, such as "/usr/lib/x86_64-linux-gnu/firebird/3.0"; these
    // are tried before the fixed paths.
    const QStringList candidates = QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QStringList roots;
    for (const QString& c : candidates)
        roots << QStringLiteral("/usr/lib/") + c + QStringLiteral("/firebird/3.0");
    roots << QStringLiteral("/usr/lib/firebird/3.0") << QStringLiteral("/opt/firebird");
    for (const QString& r : roots)
        if (QFileInfo(r + QStringLiteral("/firebird.msg")).isFile()
            && QFileInfo(r + QStringLiteral("/plugins")).isDir())
            return r;
    return {};
}

// A folder only this user can change: the engine loads its plugins from what
// the folder points at.
bool ownedPrivateFolder(const QString& path)
{
    struct stat st {};
    const QByteArray p = QFile::encodeName(path);
    // lstat looks at the entry itself, so a symbolic link to a folder is refused even if its
    // target would pass.
    if (lstat(p.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return false;
    // Only write access for group or others matters: 0755 is accepted as it is, 0775 is narrowed
    // to 0700, and a failed chmod refuses the folder.
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return chmod(p.constData(), 0700) == 0;
    return true;
}

bool linkTo(const QString& link, const QString& target)
{
    const QFileInfo info(link);
    if (info.isSymLink() && info.symLinkTarget() == target)
        return true;
    // exists() follows the link and is false for a dangling one, hence the second test. Removing a
    // link leaves its target alone.
    if (info.exists() || info.isSymLink())
        QFile::remove(link);
    if (QFile::link(target, link))
        return true;
    // Another instance starting at the same moment may have made it.
    const QFileInfo again(link);
    return again.isSymLink() && again.symLinkTarget() == target;
}

bool copyWhenChanged(const QFileInfo& from, const QString& to)
{
    const QFileInfo current(to);
    // A copy carries the time it was written, so it normally counts as current until the installed
    // file changes size or gets a later date.
    if (current.isFile() && !current.isSymLink() && current.size() == from.size()
        && current.lastModified() >= from.lastModified())
        return true;
    QFile source(from.absoluteFilePath());
    // The target is replaced only on commit, so another process never reads a half-written file.
    QSaveFile copy(to);
    return source.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly) && copy.write(source.readAll()) >= 0
        && copy.commit();
}

// Returns -1 when the room cannot be found out, which the caller does not treat as a shortage.
std::int64_t freeBytes(QString folder)
{
    // The folder may not exist yet (the engine makes it): its nearest parent
    // holds the room it will have.
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).absolutePath();
        // The root is its own parent; without this test the loop would not end there.
        if (parent == folder)
            return -1;
        folder = parent;
    }
    struct statvfs vfs {};
    if (statvfs(QFile::encodeName(folder).constData(), &vfs) != 0)
        return -1;
    // f_bavail counts blocks open to ordinary users, in units of f_frsize; both are widened before
    // multiplying so large disks do not overflow.
    return static_cast<std::int64_t>(vfs.f_bavail) * static_cast<std::int64_t>(vfs.f_frsize);
}

QString megabytes(std::int64_t bytes)
{
    // 1572864 bytes become "1,5 MB", with the decimal comma of the Portuguese messages.
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','))
        + QStringLiteral(" MB");
}
#endif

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
#ifndef _WIN32
    // On Windows the program folder carries its own client library and
    // firebird.conf beside it, which the library reads without help.
    static bool done = false;
    if (done)
        return;
    // Set before the work starts, so a failed preparation is not tried again in this run.
    done = true;
    // A root already chosen through the environment wins, and nothing is built.
    if (!qEnvironmentVariableIsEmpty("FIREBIRD"))
        return;
    const QString installed = installedRoot();
    if (installed.isEmpty())
        return;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return;
    const QString folder = cache + QStringLiteral("/verixan/firebird");
    // The parent is checked as well, since write access to it would be enough to swap the inner
    // folder. mkpath comes first because the checks need existing folders.
    if (!QDir().mkpath(folder) || !ownedPrivateFolder(QFileInfo(folder).absolutePath()) || !ownedPrivateFolder(folder))
        return;
    // Entries the installation lacks are skipped; one that exists but cannot be linked abandons
    // the whole preparation.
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
    // mkpath would accept a link to a folder, and the copies would then land in the link's target.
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
    // Comes last, so the library is never pointed at a partly filled folder.
    qputenv("FIREBIRD", QFile::encodeName(folder));
    preparedFolder() = folder;
#endif
}

QString FbEngineConfig::settingsFolder()
{
    return preparedFolder();
}

QString FbEngineConfig::lockFolder()
{
    const QString set = qEnvironmentVariable("FIREBIRD_LOCK");
    return set.isEmpty() ? QStringLiteral("/tmp/firebird") : set;
}

QString FbEngineConfig::tempFolder()
{
    // FIREBIRD_TMP comes before TMP, and a variable set to empty text counts as unset.
    const QString set = qEnvironmentVariable("FIREBIRD_TMP");
    if (!set.isEmpty())
        return set;
    const QString tmp = qEnvironmentVariable("TMP");
    return tmp.isEmpty() ? QStringLiteral("/tmp") : tmp;
}

void FbEngineConfig::checkRoomForEmbeddedEngine()
{
#ifndef _WIN32
    struct rlimit limit {};
    // Unlimited has to be ruled out before the cast, because its huge unsigned value could turn
    // negative and look too small. If the limit cannot be read, this check is passed over.
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
        && static_cast<std::int64_t>(limit.rlim_cur) < kLargestEngineFile)
        throw ConnectionError(
            QStringLiteral("O limite de tamanho de arquivo deste processo (%1) é menor que o necessário para os "
                           "arquivos de bloqueio do banco de dados (%2). Aumente o limite (ulimit -f) e abra o "
                           "programa novamente.")
                .arg(megabytes(static_cast<std::int64_t>(limit.rlim_cur)), megabytes(kLargestEngineFile))
                .toStdString());
    // Each folder must offer the full amount by itself; the two are not added up when they share a
    // disk.
    for (const QString& folder : {lockFolder(), tempFolder()}) {
        const std::int64_t room = freeBytes(folder);
        if (room >= 0 && room < kEngineFilesRoom)
            throw ConnectionError(
                QStringLiteral(
                    "Espaço insuficiente em disco para abrir o banco de dados: a pasta %1 tem %2 livres e o "
                    "banco de dados precisa de %3 para seus arquivos de bloqueio e temporários. Libere espaço "
                    "e tente novamente.")
                    .arg(QDir::toNativeSeparators(folder), megabytes(room), megabytes(kEngineFilesRoom))
                    .toStdString());
    }
#endif
}

} // namespace vx
