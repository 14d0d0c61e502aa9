#pragma once
// Reads a small file whole, only when it is a regular file and within a size:
// a folder, a device (/dev/zero, CON), a named pipe or a socket is refused at
// once instead of being read without end or waited on for ever, and what is
// read is the file that was checked. The file is opened as the system's own
// readers of settings files open it: shared with a program that has it open
// for writing.
#include <cstdint>
#include <filesystem>
#include <string>

namespace vx::os {

enum class BoundedRead {
    Read,       // `bytes` holds the file
    Missing,    // no such file, or it cannot be opened or read
    NotRegular, // a folder, device, pipe, socket
    TooLarge,   // larger than the bound (also when it grew while being read)
};

BoundedRead readBoundedFile(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string& bytes);

} // namespace vx::os
