#pragma once
// The access a file gets when the program writes it under a temporary name
// first (made private to the user) and then puts it in place of the target:
// what the target had, or what a new file of the user gets.
#include <filesystem>

namespace vx::os {

// Gives `file` the permission bits of `target` when that exists, else those
// of a file the user makes (0666 less the umask). On Windows nothing: a file
// takes the access list of its folder, as the target did. False when the
// bits could not be set.
bool giveTargetPermissions(const std::filesystem::path& file, const std::filesystem::path& target);

} // namespace vx::os
