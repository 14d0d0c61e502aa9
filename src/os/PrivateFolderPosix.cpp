/*
 * Examines the folder itself with lstat, so a link is refused, and cuts one that group or others
 * may write to down to mode 0700.
 */
#include "os/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace vx::os {

bool keepFolderPrivate(const std::filesystem::path& folder)
{
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return false;
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return chmod(folder.c_str(), 0700) == 0;
    return true;
}

} // namespace vx::os
