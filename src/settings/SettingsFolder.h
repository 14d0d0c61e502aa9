#pragma once
// Chooses the folder whose "KORU.INI" the program reads: the program folder,
// or, on a terminal server ("TERMINAL_SERVICES=S" in the program folder's
// file), a private copy per user under APPDATA that is made once from the
// program folder's file and then kept (never overwritten).
#include <QString>

namespace vx {

class SettingsFolder {
public:
    // The folder (with trailing separator) in which `fileName` is to be read.
    static QString resolve(const QString& fileName);
    // The per-user folder for the current environment and program folder, or
    // "" when APPDATA is blank. `installationNaming` adds the installation's
    // name (the folder that holds the program's folder).
    static QString perUserFolder(const QString& programFolder, bool installationNaming);
    // The name of the installation taken from the program folder path, or "".
    static QString installationName(const QString& programFolder);

    // Copies `source` to `target` without ever overwriting: the bytes go to a
    // temporary name in the target folder first, which is then renamed to the
    // target only if that does not exist yet. False when the copy was not made.
    static bool copyWithoutOverwrite(const QString& source, const QString& target);
};

} // namespace vx
