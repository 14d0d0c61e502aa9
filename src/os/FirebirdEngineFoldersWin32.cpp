#include "os/FirebirdEngineFolders.h"

#include <string>
#include <windows.h>

namespace vx::os {

namespace {
std::wstring environment(const wchar_t* name)
{
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return {};
    std::wstring value(size, L'\0');
    const DWORD got = GetEnvironmentVariableW(name, value.data(), size);
    value.resize(got < size ? got : 0);
    return value;
}
} // namespace

std::filesystem::path FirebirdEngineFolders::installedEngine()
{
    // The client reads the firebird.conf beside it and loads the engine from
    // its own plugins folder: nothing for the program to point it at.
    return {};
}

std::filesystem::path FirebirdEngineFolders::lockFiles()
{
    std::wstring common = environment(L"ProgramData");
    if (common.empty())
        common = L"C:\\ProgramData";
    return std::filesystem::path(common) / L"firebird";
}

std::filesystem::path FirebirdEngineFolders::temporaryFiles()
{
    wchar_t buffer[MAX_PATH + 2];
    const DWORD n = GetTempPathW(MAX_PATH + 2, buffer);
    if (n == 0 || n > MAX_PATH + 1)
        return {};
    return std::filesystem::path(std::wstring(buffer, n));
}

} // namespace vx::os
