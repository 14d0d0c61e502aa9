/*
 * Answers where the program lives and what its file is called: an override comes first, then Qt's
 * application object, and while that object does not exist, the link /proc/self/exe. The overrides
 * belong to the whole process and have no lock, so set them before other threads read them.
 */
#include "core/ProgramFolder.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vx {

namespace {
QString& folderOverride()
{
    static QString s;
    return s;
}
QString& nameOverride()
{
    static QString s;
    return s;
}

QString withSeparator(QString folder)
{
    folder = QDir::toNativeSeparators(folder);
    // A root folder such as "/" already ends with the separator and must not get a second.
    if (!folder.endsWith(nativeSeparator()))
        folder += nativeSeparator();
    return folder;
}
} // namespace

QString nativeSeparator()
{
    return QString(QDir::separator());
}

QString ProgramFolder::path()
{
    if (!folderOverride().isEmpty())
        return withSeparator(folderOverride());
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                               : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    // Without the application object dir still holds the executable's full path, so its file name
    // is cut off here.
    if (!QCoreApplication::instance())
        dir = QFileInfo(dir).absolutePath();
    return withSeparator(dir);
}

QString ProgramFolder::executableFileName()
{
    if (!nameOverride().isEmpty())
        return nameOverride();
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).fileName();
}

void ProgramFolder::setOverride(const QString& folder)
{
    folderOverride() = folder;
}

void ProgramFolder::setExecutableFileNameOverride(const QString& name)
{
    nameOverride() = name;
}

} // namespace vx
