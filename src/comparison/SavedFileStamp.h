#pragma once
// What a window knows of its saved analysis on disk: whether it is there, and
// a digest of its bytes. Taken when the window reads or writes the file, and
// compared with the file as it is when the window saves again, so that an
// analysis another user saved meanwhile is not replaced without asking.
#include <QByteArray>
#include <QString>

namespace vx {

class SavedFileStamp {
public:
    // The file at `path` as it is now.
    static SavedFileStamp of(const QString& path);

    bool operator==(const SavedFileStamp& other) const = default;

private:
    bool exists_ = false;
    bool readable_ = false;
    qint64 size_ = -1;
    QByteArray digest_;
};

} // namespace vx
