/*
 * Accepts a path that exists as a directory and is no reparse point, the form links and junctions
 * take.
 */
#include "os/PrivateFolder.h"

#include <windows.h>

namespace vx::os {

bool keepFolderPrivate(const std::filesystem::path& folder)
{
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
        && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

} // namespace vx::os
