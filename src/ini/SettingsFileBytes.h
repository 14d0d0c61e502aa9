#pragma once
// Reads the bytes of a settings file (KORU.INI, AUDESP.INI, VERIXAN.INI) with
// bounds: only a regular file is read, and only up to a size no real settings
// file comes near. A link to a device (/dev/zero), a named pipe or a folder is
// refused at once instead of being read without end or waited on for ever.
#include <QByteArray>
#include <QString>

namespace vx {

class SettingsFileBytes {
public:
    // Far above any real settings file (they hold a few hundred bytes).
    static constexpr qint64 maxBytes = 1024 * 1024;

    // The file's bytes; empty when there is no file at `path` or it cannot be
    // opened (a missing file reads as all defaults). Raises AppError naming the
    // file when it is not a regular file or is larger than maxBytes.
    static QByteArray read(const QString& path);
};

} // namespace vx
