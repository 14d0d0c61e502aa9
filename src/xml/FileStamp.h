#pragma once
// A file's size and modification time, noted when work on the file begins so
// that its result is used only while the file is still the one it was done on.
#include <cstdint>
#include <filesystem>
#include <string>

namespace vx {

struct FileStamp {
    bool ok = false; // false when the file could not be looked at
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time;

    static FileStamp of(const std::string& path);
    // Two stamps agree only when both were taken.
    bool operator==(const FileStamp& o) const { return ok && o.ok && size == o.size && time == o.time; }
};

} // namespace vx
