#pragma once
// The folders of the embedded Firebird engine as this system lays them out.
#include <filesystem>

namespace vx::os {

class FirebirdEngineFolders {
public:
    // The engine installed for the whole system, whose files (messages,
    // plugins, character sets) the program's own settings folder for the
    // embedded engine points at (on Debian /usr/lib/<arch>/firebird/3.0).
    // Empty when none is installed, and on Windows, where the client library
    // carries its engine beside itself (plugins/engine12.dll) and reads the
    // firebird.conf there: the program then makes no settings folder.
    static std::filesystem::path installedEngine();
    // Where the engine keeps its lock tables unless FIREBIRD_LOCK says
    // otherwise (/tmp/firebird; %ProgramData%\firebird on Windows).
    static std::filesystem::path lockFiles();
    // Where it keeps its temporary files unless FIREBIRD_TMP says otherwise
    // (TMP, else /tmp; the user's temporary folder on Windows).
    static std::filesystem::path temporaryFiles();
};

} // namespace vx::os
