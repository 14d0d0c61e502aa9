/*
 * Sorts out folders and absent names by path, then opens the file and takes type and size from the
 * handle; the read loop applies the bound again, and bytes stays empty on any result but Read.
 */
#include "os/BoundedFileRead.h"

#include <windows.h>

namespace vx::os {

BoundedRead readBoundedFile(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string& bytes)
{
    bytes.clear();
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // Device names (CON, NUL, \\.\pipe\...) have no attributes but open.
        const DWORD error = GetLastError();
        // Other errors, such as access denied, do not settle the matter: the open below is still
        // tried and decides.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME)
            return BoundedRead::Missing;
    } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        // Without this answer a folder would end as Missing, since CreateFileW opens one only with
        // FILE_FLAG_BACKUP_SEMANTICS.
        return BoundedRead::NotRegular;
    }
    // Shared as GetPrivateProfileString shares it: another program may have
    // the file open, for writing too, or rename it meanwhile.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return BoundedRead::Missing;
    struct HandleCloser {
        HANDLE h;
        ~HandleCloser() { CloseHandle(h); }
    } closer{file};

    // Consoles, pipes and NUL can open successfully; they are refused here, before a read could
    // wait on them.
    if (GetFileType(file) != FILE_TYPE_DISK)
        return BoundedRead::NotRegular;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size))
        return BoundedRead::Missing;
    if (static_cast<std::uintmax_t>(size.QuadPart) > maxBytes)
        return BoundedRead::TooLarge;

    char buffer[16384];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            bytes.clear();
            return BoundedRead::Missing;
        }
        // A successful read of zero bytes marks the end of a disk file.
        if (got == 0)
            break;
        bytes.append(buffer, got);
        if (bytes.size() > maxBytes) {
            bytes.clear();
            return BoundedRead::TooLarge;
        }
    }
    return BoundedRead::Read;
}

} // namespace vx::os
