#pragma once
// One pass of libxml2's streaming text reader over a file, opened with the safe
// options of this layer (no network, no entity substitution, no external DTD),
// with the parser's errors captured. read() raises an AppError in Portuguese
// carrying the parser's reason, the line, the column and a piece of the text.
#include <string>
#include <libxml/xmlreader.h>

namespace vx {

class XmlReaderSession {
public:
    explicit XmlReaderSession(const std::string& path);
    ~XmlReaderSession();
    XmlReaderSession(const XmlReaderSession&) = delete;
    XmlReaderSession& operator=(const XmlReaderSession&) = delete;

    // Advances to the next node: true, or false at the end of the file.
    bool read();
    xmlTextReaderPtr reader() const { return reader_; }
    const std::string& path() const { return path_; }
    long long bytesRead() const;
    long long fileSize() const { return fileSize_; }
    // The encoding the file declares ("" when none).
    std::string declaredEncoding() const;

    // Raises the first captured error (or a generic one) as an AppError.
    [[noreturn]] void raiseError() const;

private:
    static void onError(void* self, xmlErrorPtr error);

    std::string path_;
    xmlTextReaderPtr reader_ = nullptr;
    long long fileSize_ = 0;
    bool failed_ = false;
    std::string reason_;
    long line_ = 0;
    long column_ = 0;
};

// The Portuguese message for a file that is not well-formed: the parser's
// reason, the line and column, and a piece of the line.
std::string notWellFormedMessage(const std::string& path, const std::string& encoding, const std::string& reason,
                                 long line, long column);

// Checks that `path` names an existing regular file; raises an AppError in
// Portuguese otherwise (missing file, folder, device, pipe).
void requireRegularFile(const std::string& path, const std::string& what);

} // namespace vx
