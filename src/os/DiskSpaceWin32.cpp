/*
 * Climbs from the folder to its nearest existing directory, then asks the system how many bytes
 * this user may still take there.
 */
#include "os/DiskSpace.h"

#include <system_error>
#include <windows.h>

namespace vx::os {

std::optional<std::uintmax_t> freeBytes(const std::filesystem::path& folder)
{
    std::error_code ec;
    std::filesystem::path place = std::filesystem::absolute(folder, ec);
    if (ec)
        return std::nullopt;
    // With only C:\a present, C:\a\b is asked as C:\a; a root that is no directory, such as an
    // absent drive, ends the climb with nothing.
    while (!std::filesystem::is_directory(place, ec)) {
        if (!place.has_relative_path())
            return std::nullopt;
        place = place.parent_path();
    }
    ULARGE_INTEGER available{};
    if (!GetDiskFreeSpaceExW(place.c_str(), &available, nullptr, nullptr))
        return std::nullopt;
    return static_cast<std::uintmax_t>(available.QuadPart);
}

} // namespace vx::os
