/*
 * Reports success without touching either file, so callers need no case of their own for Windows.
 */
#include "os/FilePermissions.h"

namespace vx::os {

bool giveTargetPermissions(const std::filesystem::path&, const std::filesystem::path&)
{
    return true;
}

} // namespace vx::os
