#pragma once
// Where the Firebird installed on this machine says it is: the folder its
// installer registers (on Windows the value DefaultInstance of
// HKLM\SOFTWARE\Firebird Project\Firebird Server\Instances, in the 64-bit
// view), which holds its client library. Empty when nothing is registered,
// and always on systems without such a registry.
#include <filesystem>

namespace vx::os {

std::filesystem::path registeredFirebirdFolder();

} // namespace vx::os
