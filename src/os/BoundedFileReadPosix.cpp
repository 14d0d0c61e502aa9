/*
 * Opens the path once, checks type and size on that descriptor, then appends blocks of up to 16384
 * bytes until end of file, counting again because the size checked first can be outdated.
 */
#include "os/BoundedFileRead.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vx::os {

BoundedRead readBoundedFile(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string& bytes)
{
    bytes.clear();
    // Opened without waiting (a named pipe with no writer would block the
    // open itself), then checked on the open file.
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return BoundedRead::Missing;
    // Declared only once fd is valid, so each return below closes it exactly once.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};

    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return BoundedRead::NotRegular;
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        return BoundedRead::TooLarge;

    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            bytes.clear();
            return BoundedRead::Missing;
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(got));
        // With maxBytes 20000 and a file grown to 40000, a second full block makes 32768 bytes, so
        // the partial content is dropped.
        if (bytes.size() > maxBytes) {
            bytes.clear();
            return BoundedRead::TooLarge;
        }
    }
    return BoundedRead::Read;
}

} // namespace vx::os
