/*
 * Reports the soft limit, the one the system enforces; a failed query gives nothing, just as no
 * limit does.
 */
#include "os/FileSizeLimit.h"

#include <sys/resource.h>

namespace vx::os {

std::optional<std::int64_t> fileSizeLimit()
{
    struct rlimit limit {};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return static_cast<std::int64_t>(limit.rlim_cur);
}

} // namespace vx::os
