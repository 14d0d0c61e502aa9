/*
 * One buffer of fixed size serves both ways of reading: read() fills it from its start, and take()
 * copies out of it, calling read() again once all of it has been handed out. Both thus share the
 * byte count, the error check and the attribute scan.
 */
#include "xml/XmlInputFile.h"
#include "core/Errors.h"
#include "os/Paths.h"
#include "xml/XmlFileErrors.h"
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vx {

XmlInputFile::XmlInputFile(const std::string& path, size_t chunkSize)
    : buffer_(chunkSize)
{
    XmlFileErrors::requireRegularFile(path, "Arquivo XML");
    std::error_code ec;
    size_ = static_cast<long long>(std::filesystem::file_size(os::fsPath(path), ec));
    file_ = os::openFile(path, "rb");
    if (!file_)
        throw AppError("Não foi possível abrir o arquivo XML: " + path);
}

XmlInputFile::~XmlInputFile()
{
    if (file_)
        std::fclose(file_);
}

size_t XmlInputFile::read(size_t max)
{
    const size_t n = std::fread(buffer_.data(), 1, max == 0 || max > buffer_.size() ? buffer_.size() : max, file_);
    if (n == 0 && std::ferror(file_))
        throw AppError("Erro ao ler o arquivo XML.");
    consumed_ += static_cast<long long>(n);
    attributeLimit_.scan(buffer_.data(), n);
    return n;
}

size_t XmlInputFile::take(char* target, size_t max)
{
    if (taken_ == filled_) {
        filled_ = read();
        taken_ = 0;
    }
    // A request may be met only in part before the end: with 1000 bytes filled and 900 taken,
    // asking for 300 gives 100.
    const size_t n = std::min(max, filled_ - taken_);
    if (n > 0)
        std::memcpy(target, buffer_.data() + taken_, n);
    taken_ += n;
    return n;
}

} // namespace vx
