/*
 * Reserves a unique name in the temporary folder, reopens it as a file that goes with its last
 * handle, and wraps that handle in a FILE.
 */
#include "os/ScratchFile.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace vx::os {

ScratchFile::Handle ScratchFile::open()
{
    wchar_t folder[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, folder);
    if (n == 0 || n > MAX_PATH)
        return nullptr;
    wchar_t name[MAX_PATH + 1];
    if (GetTempFileNameW(folder, L"vx", 0, name) == 0)
        return nullptr;
    // Deleted by the system when the last handle goes, a crash included.
    HANDLE h = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    // GetTempFileNameW has already created an empty file under this name, so it must be removed by
    // hand here.
    if (h == INVALID_HANDLE_VALUE) {
        DeleteFileW(name);
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDWR | _O_BINARY);
    // Ownership passes from h to fd to f, so each failure closes only the current owner.
    if (fd < 0) {
        CloseHandle(h);
        return nullptr;
    }
    std::FILE* f = _fdopen(fd, "w+b");
    if (!f)
        _close(fd);
    return Handle(f);
}

} // namespace vx::os
