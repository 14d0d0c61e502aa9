#pragma once
// The root folder of a drive letter ("c:\"), on the systems that name their
// disks by letters.
#include <optional>
#include <string>

namespace vx::os {

// "c:\" for 'c' on Windows; nothing elsewhere.
std::optional<std::string> driveRoot(char letter);

} // namespace vx::os
