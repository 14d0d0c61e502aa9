/*
 * Opens files through the wide C functions and, for libraries limited to narrow names, looks for a
 * spelling the ANSI code page can hold. narrowPathForCLibrary tries the full name through ansi()
 * first and the short name only when that fails.
 */
#include "os/Paths.h"

#include <cerrno>
#include <string>
#include <windows.h>

namespace vx::os {

std::FILE* openFile(std::string_view utf8Path, const char* mode)
{
    const std::filesystem::path path = fsPath(utf8Path);
    // Text that is not UTF-8 also arrives here as an empty path, and errno must be set by hand
    // because _wfopen is not reached.
    if (path.empty()) {
        errno = ENOENT;
        return nullptr;
    }
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(path.c_str(), wideMode.c_str());
}

namespace {

// The text in the ANSI code page; empty when a character has no byte there.
std::string ansi(const std::wstring& text)
{
    if (text.empty())
        return {};
    if (GetACP() == CP_UTF8) // the system's "UTF-8 everywhere" setting: every character has its bytes
        return utf8(std::filesystem::path(text));
    BOOL lost = FALSE;
    // This call only measures. Without WC_NO_BEST_FIT_CHARS a missing character could become a
    // look-alike and name another file; with it, `lost` is set.
    const int n =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), int(text.size()), nullptr, 0, nullptr, &lost);
    if (n <= 0 || lost)
        return {};
    std::string out(size_t(n), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), int(text.size()), out.data(), n, nullptr, &lost);
    return lost ? std::string() : out;
}

} // namespace

std::string narrowPathForCLibrary(const std::filesystem::path& existing)
{
    const std::wstring& full = existing.native();
    if (std::string plain = ansi(full); !plain.empty())
        return plain;
    // The size asked for counts the terminating null, the length written does not, so written >= n
    // means the name did not fit.
    const DWORD n = GetShortPathNameW(full.c_str(), nullptr, 0);
    if (n == 0)
        return {};
    std::wstring shortName(n, L'\0');
    const DWORD written = GetShortPathNameW(full.c_str(), shortName.data(), n);
    if (written == 0 || written >= n)
        return {};
    shortName.resize(written);
    return ansi(shortName);
}

std::string pathOfFileUrl(std::string urlPath)
{
    // file:///C:/Users/... has the path "/C:/Users/...".
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    // "/C:/a.xsd" becomes "C:/a.xsd"; "/home/a.xsd" has no colon third and stays.
    if (urlPath.size() >= 3 && urlPath[0] == '/' && letter(urlPath[1]) && urlPath[2] == ':')
        urlPath.erase(0, 1);
    return urlPath;
}

} // namespace vx::os
