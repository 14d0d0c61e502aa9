/*
 * Asks Windows for the running executable's path, with a buffer that grows until the name fits.
 */
#include "os/ProgramFile.h"

#include <string>
#include <windows.h>

namespace vx::os {

std::filesystem::path executablePath()
{
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (n == 0)
            return {};
        if (n < buffer.size()) {
            buffer.resize(n);
            return std::filesystem::path(buffer);
        }
        // A full buffer means the name was cut. Doubling from 260, the last try has 33280
        // characters.
        if (buffer.size() >= 32768)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

const char* desktopProgramFileName()
{
    return "VERIXDUO.EXE";
}

} // namespace vx::os
