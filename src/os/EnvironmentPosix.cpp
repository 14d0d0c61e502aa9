/*
 * Reads variables through getenv, and names a runtime folder under /tmp in this process's own
 * environment when the session gives none.
 */
#include "os/Environment.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace vx::os {

std::string environmentVariable(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    return value ? std::string(value) : std::string();
}

void provideUserRuntimeFolder()
{
    if (!environmentVariable("XDG_RUNTIME_DIR").empty())
        return;
    const std::string folder = "/tmp/runtime-" + std::to_string(static_cast<unsigned long long>(getuid()));
    mkdir(folder.c_str(), 0700);
    // The 1 makes setenv overwrite: a variable that is set but empty also gets here, and would
    // otherwise stay empty.
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

} // namespace vx::os
