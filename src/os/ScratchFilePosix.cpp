/*
 * Makes a file without a name where O_TMPFILE works, else a named one that is unlinked at once,
 * and wraps its descriptor in a FILE that the Handle closes.
 */
#include "os/ScratchFile.h"
#include "os/Environment.h"

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vx::os {

ScratchFile::Handle ScratchFile::open()
{
    const std::string set = environmentVariable("TMPDIR");
    const std::string folder = set.empty() ? "/tmp" : set;
    int fd = -1;
#ifdef O_TMPFILE
    // A file that never has a name.
    fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
#endif
    // Also taken when the folder's file system refuses O_TMPFILE.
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

} // namespace vx::os
