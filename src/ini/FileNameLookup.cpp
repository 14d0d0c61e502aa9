/*
 * Tries the exact path first and scans the folder only when that fails, so an exact spelling wins
 * over one that differs in case.
 */
#include "ini/FileNameLookup.h"
#include <QDir>
#include <QFileInfo>

namespace vx {

namespace {
QString joined(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + name;
    return folder + QDir::separator() + name;
}
} // namespace

QString FileNameLookup::find(const QString& folder, const QString& fileName)
{
    const QString direct = joined(folder, fileName);
    if (QFileInfo::exists(direct) || fileName.isEmpty())
        return direct;
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // Sorted, so the choice among names differing only in case does not hang on the file system's
    // order.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return joined(folder, entry);
    }
    return direct;
}

bool FileNameLookup::exists(const QString& folder, const QString& fileName)
{
    // find may return a missing path or a directory, and isFile rejects both.
    return QFileInfo(find(folder, fileName)).isFile();
}

} // namespace vx
