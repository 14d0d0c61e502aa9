/*
 * Gives nothing whatever the letter, since paths here start from one root.
 */
#include "os/DriveRoot.h"

namespace vx::os {

std::optional<std::string> driveRoot(char)
{
    return std::nullopt;
}

} // namespace vx::os
