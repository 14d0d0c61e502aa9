/*
 * Takes a file's size and modification time without throwing; a failure of either query leaves the
 * stamp not ok, so it equals no other.
 */
#include "xml/FileStamp.h"
#include "os/Paths.h"

namespace vx {

FileStamp FileStamp::of(const std::string& path)
{
    FileStamp s;
    std::error_code e1, e2;
    const std::filesystem::path p = os::fsPath(path);
    s.size = std::filesystem::file_size(p, e1);
    s.time = std::filesystem::last_write_time(p, e2);
    s.ok = !e1 && !e2;
    return s;
}

} // namespace vx
