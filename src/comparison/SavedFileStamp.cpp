#include "comparison/SavedFileStamp.h"
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace vx {

SavedFileStamp SavedFileStamp::of(const QString& path)
{
    SavedFileStamp stamp;
    const QFileInfo info(path);
    // Only a file is an analysis someone saved; anything else in its place
    // (a folder) makes the save itself fail, with its own message.
    if (!info.isFile())
        return stamp;
    stamp.exists_ = true;
    stamp.size_ = info.size();
    // The bytes, not the modification time: two saves within the clock's
    // resolution leave the same time, and a copy may keep an older one.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return stamp;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return stamp;
    stamp.readable_ = true;
    stamp.digest_ = hash.result();
    return stamp;
}

} // namespace vx
