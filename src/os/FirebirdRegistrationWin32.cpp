#include "os/FirebirdRegistration.h"

#include <string>
#include <windows.h>

namespace vx::os {

std::filesystem::path registeredFirebirdFolder()
{
    // The program is 64-bit: the 64-bit view holds the client it can load
    // (a 32-bit Firebird registers itself under WOW6432Node).
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Firebird Project\\Firebird Server\\Instances", 0,
                      KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key)
        != ERROR_SUCCESS)
        return {};
    std::wstring folder;
    DWORD bytes = 0;
    // A REG_EXPAND_SZ value comes expanded, as REG_SZ (asking for
    // RRF_RT_REG_EXPAND_SZ itself is refused without RRF_NOEXPAND).
    const DWORD kinds = RRF_RT_REG_SZ;
    if (RegGetValueW(key, nullptr, L"DefaultInstance", kinds, nullptr, nullptr, &bytes) == ERROR_SUCCESS
        && bytes > sizeof(wchar_t)) {
        folder.resize(bytes / sizeof(wchar_t));
        if (RegGetValueW(key, nullptr, L"DefaultInstance", kinds, nullptr, folder.data(), &bytes) == ERROR_SUCCESS)
            folder.resize(wcsnlen(folder.c_str(), folder.size()));
        else
            folder.clear();
    }
    RegCloseKey(key);
    return folder.empty() ? std::filesystem::path() : std::filesystem::path(folder);
}

} // namespace vx::os
