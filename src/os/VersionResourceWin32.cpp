/*
 * Finds the running executable's path, reads that file's version resource into a buffer and takes
 * the four numbers from its fixed part. A failure at any step gives an empty answer.
 */
#include "os/VersionResource.h"

#include <string>
#include <vector>
#include <windows.h>

namespace vx::os {

namespace {

// The full path of the running executable, however long.
std::wstring runningProgramPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        // A length equal to the buffer size means a cut path, so only a shorter one is accepted.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        if (path.size() >= 32768)
            return {};
        path.resize(path.size() * 2);
    }
}

} // namespace

std::optional<FileVersion> runningProgramVersion()
{
    const std::wstring path = runningProgramPath();
    if (path.empty())
        return std::nullopt;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0)
        return std::nullopt;
    std::vector<unsigned char> buffer(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, buffer.data()))
        return std::nullopt;
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    // The path "\\" asks for the root block, which is the fixed part. `info` points into `buffer`,
    // so the numbers are copied out before the buffer goes.
    if (!VerQueryValueW(buffer.data(), L"\\", reinterpret_cast<void**>(&info), &length) || !info
        || length < sizeof(VS_FIXEDFILEINFO) || info->dwSignature != 0xFEEF04BD)
        return std::nullopt;
    // Each word holds two 16-bit numbers: 0x00020005 in dwFileVersionMS gives major 2 and minor 5.
    return FileVersion{HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS), HIWORD(info->dwFileVersionLS),
                       LOWORD(info->dwFileVersionLS)};
}

} // namespace vx::os
