/*
 * Opens a temporary file in steps, from system handle or descriptor to C stream. Each step takes
 * over what the one before made: until it succeeds the earlier object is closed by hand, and
 * afterwards closing the stream closes everything beneath it.
 */
#include "core/ScratchFile.h"
#include <cstdlib>
#include <string>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vx {

#ifdef _WIN32

ScratchFile::Handle ScratchFile::open()
{
    wchar_t folder[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, folder);
    if (n == 0 || n > MAX_PATH)
        return nullptr;
    wchar_t name[MAX_PATH + 1];
    // With 0 as its number the call also creates the file, which keeps the name taken until
    // CreateFileW opens it.
    if (GetTempFileNameW(folder, L"vx", 0, name) == 0)
        return nullptr;
    // Deleted by the system when the last handle goes, a crash included.
    HANDLE h = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // Delete-on-close never took hold, so the file made for the name is removed by hand.
        DeleteFileW(name);
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDWR | _O_BINARY);
    if (fd < 0) {
        CloseHandle(h);
        return nullptr;
    }
    std::FILE* f = _fdopen(fd, "w+b");
    if (!f)
        _close(fd);
    return Handle(f);
}

#else

ScratchFile::Handle ScratchFile::open()
{
    const char* env = std::getenv("TMPDIR");
    const std::string folder = env && *env ? env : "/tmp";
    int fd = -1;
#ifdef O_TMPFILE
    // A file that never has a name.
    fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
#endif
    // Reached when O_TMPFILE is absent or the open failed. mkstemp writes the final name into the
    // string, and unlink then removes it while the descriptor keeps the file alive.
    if (fd < 0) {
        std::string pattern = folder + "/verixan-XXXXXX";
        fd = ::mkstemp(pattern.data());
        if (fd < 0)
            return nullptr;
        ::unlink(pattern.c_str());
    }
    std::FILE* f = ::fdopen(fd, "w+b");
    if (!f)
        ::close(fd);
    return Handle(f);
}

#endif

} // namespace vx
