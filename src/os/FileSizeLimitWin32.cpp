#include "os/FileSizeLimit.h"

namespace vx::os {

std::optional<std::int64_t> fileSizeLimit()
{
    // Windows sets no size limit per process on the files it writes.
    return std::nullopt;
}

} // namespace vx::os
