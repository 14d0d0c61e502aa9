/*
 * Climbs from the folder to its nearest existing directory, then multiplies the free blocks of
 * that file system by their size.
 */
#include "os/DiskSpace.h"

#include <sys/statvfs.h>
#include <system_error>

namespace vx::os {

std::optional<std::uintmax_t> freeBytes(const std::filesystem::path& folder)
{
    std::error_code ec;
    std::filesystem::path place = std::filesystem::absolute(folder, ec);
    if (ec)
        return std::nullopt;
    // With only /a present, /a/b/c is asked as /a; the root has no relative path left, which ends
    // the climb.
    while (!std::filesystem::is_directory(place, ec)) {
        if (!place.has_relative_path())
            return std::nullopt;
        place = place.parent_path();
    }
    struct statvfs vfs {};
    if (::statvfs(place.c_str(), &vfs) != 0)
        return std::nullopt;
    // f_bavail leaves out the blocks kept for root and counts in units of f_frsize, not f_bsize.
    return static_cast<std::uintmax_t>(vfs.f_bavail) * static_cast<std::uintmax_t>(vfs.f_frsize);
}

} // namespace vx::os
