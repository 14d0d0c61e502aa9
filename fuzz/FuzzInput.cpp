/*
 * Puts a fuzz input into a uniquely named temporary file that exists as long as its object, and
 * swaps the dialog service for a scripted one during another object's life.
 */
#include "FuzzInput.h"
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace vx::fuzz {

FuzzInputFile::FuzzInputFile(const uint8_t* data, size_t size, const char* suffix)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/vxfuzz-XXXXXX" + suffix;
    std::string buffer = templ;
    // Replaces the X's inside buffer, so buffer then holds the real name; the suffix length tells
    // it where they end.
    int fd = mkstemps(buffer.data(), int(std::char_traits<char>::length(suffix)));
    if (fd < 0)
        throw std::runtime_error("cannot create a temporary file");
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        // A throwing constructor never reaches the destructor, so the file is removed here.
        if (n <= 0) {
            ::close(fd);
            ::unlink(buffer.c_str());
            throw std::runtime_error("cannot write the temporary file");
        }
        done += size_t(n);
    }
    ::close(fd);
    path_ = buffer;
}

FuzzInputFile::~FuzzInputFile()
{
    ::unlink(path_.c_str());
}

QuietDialogs::QuietDialogs()
{
    installDialogService(&service);
}

QuietDialogs::~QuietDialogs()
{
    installDialogService(nullptr);
}

} // namespace vx::fuzz
