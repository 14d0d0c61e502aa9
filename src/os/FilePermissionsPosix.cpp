/*
 * Takes the permission bits from the target, or works out a new file's from the umask, and sets
 * them on the file.
 */
#include "os/FilePermissions.h"

#include <sys/stat.h>

namespace vx::os {

bool giveTargetPermissions(const std::filesystem::path& file, const std::filesystem::path& target)
{
    mode_t mode = 0;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        // Only the read, write and execute bits are kept; set-user-id, set-group-id and sticky are
        // dropped.
        mode = st.st_mode & 0777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        // A umask of 022 gives 0644.
        mode = 0666 & ~mask;
    }
    return ::chmod(file.c_str(), mode) == 0;
}

} // namespace vx::os
