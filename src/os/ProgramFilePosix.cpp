/*
 * Reads the /proc/self/exe link, which Linux points at the running executable; an error gives an
 * empty path.
 */
#include "os/ProgramFile.h"

#include <system_error>

namespace vx::os {

std::filesystem::path executablePath()
{
    std::error_code ec;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : path;
}

const char* desktopProgramFileName()
{
    return "verixduo";
}

} // namespace vx::os
