#include "os/VersionResource.h"

namespace vx::os {

std::optional<FileVersion> runningProgramVersion()
{
    // ELF programs carry no version resource: the caller's own version stands.
    return std::nullopt;
}

} // namespace vx::os
