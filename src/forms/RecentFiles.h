#pragma once
// The files last inserted in a comparison window, newest first, kept per user
// in the program's settings (organisation "Norvale", application "Verixan")
// under a key of the window.
#include <QString>
#include <QStringList>

namespace vx {

class RecentFiles {
public:
    explicit RecentFiles(QString windowKey, int maximum = 10);

    QStringList list() const;
    // Puts `path` first (once); the oldest beyond the maximum are dropped.
    // A blank path is ignored.
    void add(const QString& path);

private:
    QString key_;
    int maximum_;
};

} // namespace vx
