#pragma once
// The process's environment variables, as UTF-8 text (Windows keeps them in
// UTF-16; the narrow getenv there reads them through the ANSI code page).
#include <string>

namespace vx::os {

// The variable's value; empty when it is unset or empty.
std::string environmentVariable(const std::string& name);

// Libraries that keep files of the user's session (Qt's runtime folder)
// look for XDG_RUNTIME_DIR and complain on standard error when it is unset.
// Where the system has such a folder and the variable is unset, this makes
// the user's own one (/tmp/runtime-<user number>, for the user alone) and
// names it there. Nothing on Windows, which has no such variable.
void provideUserRuntimeFolder();

} // namespace vx::os
