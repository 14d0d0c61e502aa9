#pragma once
// A Windows INI settings file, read and written the way Windows does it:
// sections in square brackets, one "key=value" line per key; section and key
// names match without regard to case; a missing file, section or key reads as
// the default; values lose their surrounding blanks (and one pair of matching
// quotes around them). Nothing is cached: every read opens the file again.
// Only a regular file of sane size is read (see SettingsFileBytes): anything
// else raises AppError naming the file.
//
// Files written by Windows programs are in the WIN1252 code page; a file whose
// bytes are valid UTF-8 is read as UTF-8 (with or without a byte-order mark),
// any other as WIN1252. Writing one key rewrites only that key's line (or adds
// it), keeps every other line byte for byte, keeps the file's encoding, and
// replaces the file in one step (a temporary file renamed over it), so a failed
// write never leaves a half-written file.
#include <QString>

namespace vx {

class IniFile {
public:
    explicit IniFile(QString path);

    // The file of that name in the folder, found without regard to case.
    static IniFile inFolder(const QString& folder, const QString& fileName);

    const QString& path() const { return path_; }
    bool exists() const;

    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    bool hasKey(const QString& section, const QString& key) const;

    // Sets one key, creating the section and the file when needed. Raises
    // AppError (Portuguese message) when the file cannot be written or when
    // a name or value cannot be stored in an INI line.
    void writeString(const QString& section, const QString& key, const QString& value) const;

private:
    QString path_;
};

} // namespace vx
