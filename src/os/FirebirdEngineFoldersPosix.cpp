/*
 * Gathers candidate folders, those under /usr/lib before the two fixed ones, and returns the first
 * that looks like a whole engine; the lock and temporary folders are named without a search or a
 * check that they exist.
 */
#include "os/FirebirdEngineFolders.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace vx::os {

std::filesystem::path FirebirdEngineFolders::installedEngine()
{
    namespace fs = std::filesystem;
    std::vector<fs::path> roots;
    // With an error code a missing or unreadable /usr/lib does not throw: the loop ends and the
    // fixed folders are still tried.
    std::error_code ec;
    // Debian's multiarch folders first (/usr/lib/x86_64-linux-gnu/firebird/3.0).
    for (fs::directory_iterator it("/usr/lib", ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError))
            roots.push_back(it->path() / "firebird" / "3.0");
    }
    roots.emplace_back("/usr/lib/firebird/3.0");
    roots.emplace_back("/opt/firebird");
    for (const fs::path& root : roots) {
        std::error_code e1, e2;
        // Both must be there, so a folder left with only one of them is passed over.
        if (fs::is_regular_file(root / "firebird.msg", e1) && fs::is_directory(root / "plugins", e2))
            return root;
    }
    return {};
}

std::filesystem::path FirebirdEngineFolders::lockFiles()
{
    return "/tmp/firebird";
}

std::filesystem::path FirebirdEngineFolders::temporaryFiles()
{
    const char* tmp = std::getenv("TMP");
    // An empty TMP counts as unset, else the path would be empty.
    return tmp && *tmp ? std::filesystem::path(tmp) : std::filesystem::path("/tmp");
}

} // namespace vx::os
