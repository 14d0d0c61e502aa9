#pragma once
// Reads pieces of chosen lines of a (possibly very large) text file in one
// pass, for error messages: the text of the line where a parser stopped. A line
// longer than the limit (a file written on a single line) gives a window of the
// line around the column instead of the whole line, so memory stays small.
#include <string>
#include <vector>

namespace vx {

class SourceLineReader {
public:
    struct Request {
        long line = 0;   // 1-based
        long column = 0; // 1-based, in characters; 0 when unknown
    };

    // `encoding` is the file's declared encoding ("" means UTF-8). Returns one
    // UTF-8 text per request, in the order given ("" for a line the file does
    // not have). Trailing line-break characters are not part of the text.
    static std::vector<std::string> read(const std::string& path, const std::string& encoding,
                                         const std::vector<Request>& requests, size_t maxChars = 200);

    // Converts bytes in the given encoding to UTF-8 (ISO-8859-1 and its
    // relatives byte by byte; anything else is taken as UTF-8).
    static std::string toUtf8(const std::string& bytes, const std::string& encoding);
};

} // namespace vx
