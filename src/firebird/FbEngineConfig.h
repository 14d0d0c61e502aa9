#pragma once
// The embedded Firebird engine's settings of this program, and the checks
// made before the engine is used.
//
// The accounting system keeps working on the same database while the program
// is open, so the engine must not take the file for itself. Firebird reads its
// settings from the folder named by the FIREBIRD variable; before the client
// library starts, the program points it at a folder of its own whose
// firebird.conf runs the embedded engine in a mode that shares the file with
// other processes (the engine's other files are those of the installed
// Firebird). An administrator who sets FIREBIRD himself keeps his own folder.
// On Windows the client library carries the engine beside itself
// (plugins/engine12.dll) and reads the firebird.conf beside it: there the
// installation's firebird.conf holds these settings and nothing is made.
//
// Where the settings name a Firebird server on the same machine, the
// connection goes through it first, so the program meets the accounting
// system where it already works; the embedded engine is used when no server
// answers.
#include <QString>
#include <cstdint>

namespace vx {

class FbEngineConfig {
public:
    // The settings the program gives the engine (the text of its firebird.conf).
    static QString settingsText();

    // Points the client library at the program's settings folder (made or
    // refreshed here). Called once, before the client library's first use;
    // harmless when called again. Does nothing when FIREBIRD is already set or
    // when no engine installed for the whole system is found (the library's
    // own settings stay, as on Windows).
    static void prepare();
    // The settings folder in force after prepare(), empty when none was made.
    static QString settingsFolder();

    // The folders where the embedded engine keeps its lock tables and its
    // temporary files (as the engine finds them: FIREBIRD_LOCK and
    // FIREBIRD_TMP, else its built-in folders).
    static QString lockFolder();
    static QString tempFolder();

    // Raises ConnectionError, with a Portuguese message naming what is
    // missing, when the embedded engine could not make its lock files: a
    // per-file size limit below what they need, or too little free room in
    // the lock folder. The engine would otherwise map a file it could not
    // grow and crash the program on its first touch.
    static void checkRoomForEmbeddedEngine();

    // What the lock files need: the largest one, and all of them together.
    static constexpr std::int64_t kLargestEngineFile = 2 * 1024 * 1024;
    static constexpr std::int64_t kEngineFilesRoom = 4 * 1024 * 1024;
};

} // namespace vx
