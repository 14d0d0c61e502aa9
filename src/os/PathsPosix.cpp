/*
 * Passes paths through as the bytes they are; the copy in openFile gives fopen the terminating
 * null that a string_view need not have.
 */
#include "os/Paths.h"

#include <string>

namespace vx::os {

std::FILE* openFile(std::string_view utf8Path, const char* mode)
{
    return std::fopen(std::string(utf8Path).c_str(), mode);
}

std::string narrowPathForCLibrary(const std::filesystem::path& existing)
{
    return existing.native();
}

std::string pathOfFileUrl(std::string urlPath)
{
    return urlPath;
}

} // namespace vx::os
