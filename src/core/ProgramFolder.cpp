/*
 * Answers where the program lives and what its file is called, taking an override when one is set
 * and asking the system for the executable otherwise. The overrides are process-wide, and each
 * call reads them afresh, so a change shows at the next call.
 */
#include "core/ProgramFolder.h"
#include "os/Paths.h"
#include "os/ProgramFile.h"
#include <QDir>
#include <QFileInfo>

namespace vx {

namespace {
QString& folderOverride()
{
    // Made at the first call, so it is ready however early in the start-up it is asked for.
    static QString s;
    return s;
}
QString& nameOverride()
{
    static QString s;
    return s;
}

QFileInfo executable()
{
    return QFileInfo(QString::fromStdString(os::utf8(os::executablePath())));
}

QString withSeparator(QString folder)
{
    folder = QDir::toNativeSeparators(folder);
    // A root folder such as "/" already ends in the separator and must not get a second one.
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
    return withSeparator(executable().absolutePath());
}

QString ProgramFolder::executableFileName()
{
    if (!nameOverride().isEmpty())
        return nameOverride();
    return executable().fileName();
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
