/*
 * Turns the name into UTF-16, looks it up in the C run time's wide environment and turns the value
 * back into UTF-8.
 */
#include "os/Environment.h"

#include <cstdlib>
#include <windows.h>

namespace vx::os {

namespace {

std::wstring wide(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    // The first call only measures. As the length is passed in, n counts no terminating zero: "é",
    // two bytes in UTF-8, gives n = 1.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring out(size_t(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), n);
    return out;
}

std::string narrow(const wchar_t* text)
{
    const int length = int(wcslen(text));
    if (length == 0)
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    // A failed conversion gives n = 0 and so an empty string, which callers cannot tell from an
    // unset variable.
    std::string out(size_t(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), n, nullptr, nullptr);
    return out;
}

} // namespace

std::string environmentVariable(const std::string& name)
{
    const wchar_t* value = _wgetenv(wide(name).c_str());
    // An unset variable comes as null and must not reach narrow, whose wcslen needs a string.
    return value ? narrow(value) : std::string();
}

void provideUserRuntimeFolder() {}

} // namespace vx::os
