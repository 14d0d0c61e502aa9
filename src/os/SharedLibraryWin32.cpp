#include "os/SharedLibrary.h"
#include "os/ProgramFile.h"

#include <system_error>
#include <utility>
#include <vector>
#include <windows.h>

namespace vx::os {

namespace {
std::string utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

// The system's text for `code`, with the file's name put in for its "%1"
// (the caller names the folder).
std::string systemMessage(DWORD code, const std::string& path)
{
    const std::string file = path.substr(path.find_last_of("\\/") + 1);
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length && text ? std::wstring(text, length) : std::wstring();
    if (text)
        LocalFree(text);
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' '))
        message.pop_back();
    const std::string number = "erro " + std::to_string(code);
    if (message.empty())
        return number;
    std::string out = utf8(message);
    for (size_t at = out.find("%1"); at != std::string::npos; at = out.find("%1", at + file.size()))
        out.replace(at, 2, file);
    return out + " (" + number + ")";
}

// The file of that name the system's search finds first; empty when none.
std::filesystem::path foundBySearch(const std::filesystem::path& name)
{
    wchar_t found[MAX_PATH];
    const DWORD n = SearchPathW(nullptr, name.c_str(), nullptr, MAX_PATH, found, nullptr);
    return n > 0 && n < MAX_PATH ? std::filesystem::path(std::wstring(found, n)) : std::filesystem::path();
}
} // namespace

std::string SharedLibrary::fileName(const std::string& base, int)
{
    return base + ".dll";
}

SharedLibrary SharedLibrary::open(const std::filesystem::path& file, Where where)
{
    SharedLibrary lib;
    std::filesystem::path target = file;
    if (where == Where::ProgramFolder) {
        const std::filesystem::path folder = executablePath().parent_path();
        if (folder.empty()) {
            lib.missing_ = true;
            lib.file_ = utf8(file.wstring());
            lib.error_ = "a pasta do programa não é conhecida";
            return lib;
        }
        target = folder / file;
    }
    lib.file_ = utf8(target.wstring());
    if (where != Where::SystemSearch) {
        std::error_code ec;
        if (!std::filesystem::exists(target, ec)) {
            lib.missing_ = true;
            lib.error_ = "arquivo não encontrado";
            return lib;
        }
    }
    // A library that cannot be loaded is reported here, never by a box of
    // the system's.
    DWORD previousMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode);
    // With a full path, the libraries it needs are looked for beside it
    // first (the Firebird client's run-time libraries are in its folder).
    const HMODULE module = where == Where::SystemSearch
        ? LoadLibraryW(target.c_str())
        : LoadLibraryExW(target.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    const DWORD code = module ? 0 : GetLastError();
    SetThreadErrorMode(previousMode, nullptr);
    lib.handle_ = module;
    if (!module) {
        if (where == Where::SystemSearch) {
            // The file that was refused, when there is one.
            const std::filesystem::path found = foundBySearch(target);
            lib.missing_ = code == ERROR_MOD_NOT_FOUND && found.empty();
            if (!found.empty())
                lib.file_ = utf8(found.wstring());
        }
        lib.error_ = systemMessage(code, lib.file_);
    }
    return lib;
}

void SharedLibrary::unload(void* handle)
{
    FreeLibrary(static_cast<HMODULE>(handle));
}

void* SharedLibrary::symbol(const char* name) const
{
    return handle_ ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name)) : nullptr;
}

} // namespace vx::os
