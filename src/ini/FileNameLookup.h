#pragma once
// Finds a file in a folder without regard to the case of its name, as Windows
// does, also on a case-sensitive file system: "KORU.INI", "koru.ini" and
// "Koru.ini" all name the one settings file of the program folder.
#include <QString>

namespace vx {

class FileNameLookup {
public:
    // The path of the file `fileName` in `folder`: the name exactly as given
    // when such a file exists, else the first entry of the folder whose name
    // equals it without regard to case, else folder + fileName as given (so
    // that a file about to be created keeps the caller's spelling). `folder`
    // may or may not end with a separator.
    static QString find(const QString& folder, const QString& fileName);
    // True when a file of that name exists in the folder (any case).
    static bool exists(const QString& folder, const QString& fileName);
};

} // namespace vx
