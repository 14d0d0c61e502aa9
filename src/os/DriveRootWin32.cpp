/*
 * Builds the text from the letter as given, keeping its case and not asking whether the drive
 * exists.
 */
#include "os/DriveRoot.h"

namespace vx::os {

std::optional<std::string> driveRoot(char letter)
{
    return std::string(1, letter) + ":\\";
}

} // namespace vx::os
