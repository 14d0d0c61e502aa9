#pragma once
// The program folder: the folder of the running executable, where the settings
// files, the year's database (in a demo installation) and "VERIXDUO.EXE" live.
// Tests and the command-line program point the whole program at another folder
// with setOverride().
#include <QString>

namespace vx {

class ProgramFolder {
public:
    // The folder with a trailing separator (the platform's own).
    static QString path();
    // Base name of the running executable's file, as on disk ("verixduo", "VERIXDUO.EXE").
    static QString executableFileName();
    static void setOverride(const QString& folder);                 // empty clears
    static void setExecutableFileNameOverride(const QString& name); // empty clears
};

// The platform's folder separator as text ("\\" on Windows, "/" elsewhere).
QString nativeSeparator();

} // namespace vx
