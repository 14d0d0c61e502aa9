#pragma once
// A file read by libxml2's parsers in large pieces: opened only when it is a
// regular file, with its size known for progress reports. The push parser is
// fed whole pieces (read, data); a parser that pulls its input takes as many
// bytes as it asks for (take). Every byte read is shown to XmlAttributeLimit
// before any parser sees it.
#include "xml/XmlAttributeLimit.h"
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
    // Copies up to `max` bytes of the file, from where the last call ended, to
    // `target`; 0 at the end. Not to be mixed with read().
    size_t take(char* target, size_t max);
    long long size() const { return size_; }
    long long consumed() const { return consumed_; }

private:
    FILE* file_ = nullptr;
    std::vector<char> buffer_;
    long long size_ = 0;
    long long consumed_ = 0;
    size_t taken_ = 0;  // bytes of the buffer handed out by take()
    size_t filled_ = 0; // bytes of the buffer read by take()
    XmlAttributeLimit attributeLimit_;
};

} // namespace vx
