/*
 * Keeps a most-recent-first list of paths in QSettings and holds no copy of it, so listing and
 * adding each read the stored value afresh.
 */
#include "forms/RecentFiles.h"

#include <QSettings>

namespace vx {

RecentFiles::RecentFiles(QString windowKey, int maximum)
    : key_(windowKey + QStringLiteral("/ArquivosRecentes"))
    , maximum_(maximum)
{}

QStringList RecentFiles::list() const
{
    QSettings settings(QStringLiteral("Norvale"), QStringLiteral("Verixan"));
    QStringList files = settings.value(key_).toStringList();
    files.removeAll(QString());
    while (files.size() > maximum_)
        files.removeLast();
    return files;
}

void RecentFiles::add(const QString& path)
{
    if (path.trimmed().isEmpty())
        return;
    QStringList files = list();
    // Removed before it is prepended, so a known path moves to the front instead of appearing
    // twice; the match is case-sensitive.
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > maximum_)
        files.removeLast();
    QSettings settings(QStringLiteral("Norvale"), QStringLiteral("Verixan"));
    settings.setValue(key_, files);
}

} // namespace vx
