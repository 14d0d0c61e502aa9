#pragma once
// A file fed to libxml2's push parser in large pieces: opened only when it is a
// regular file, with its size known for progress reports.
#include <cstdio>
#include <string>
#include <vector>

namespace vx {

class XmlInputFile {
public:
    explicit XmlInputFile(const std::string& path, size_t chunkSize = 1 << 18);
    ~XmlInputFile();
    XmlInputFile(const XmlInputFile&) = delete;
    XmlInputFile& operator=(const XmlInputFile&) = delete;

    // Reads up to `max` bytes (the chunk size when 0) into the buffer; 0 at the end.
    size_t read(size_t max = 0);
    const char* data() const { return buffer_.data(); }
    long long size() const { return size_; }
    long long consumed() const { return consumed_; }

private:
    FILE* file_ = nullptr;
    std::vector<char> buffer_;
    long long size_ = 0;
    long long consumed_ = 0;
};

} // namespace vx
