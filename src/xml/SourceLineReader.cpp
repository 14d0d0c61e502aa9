/*
 * Picks the text of requested lines out of a file in one forward pass, read in 64 KiB blocks.
 * Requests become captures sorted by line and window start, so a single index, next, marks the
 * first one still open and reading stops once none is left. For a requested line both its first
 * maxChars characters and a window per request are gathered, because only the line's end tells
 * which of them to use. Each result goes to its request's own slot, converted to UTF-8 last.
 */
#include "xml/SourceLineReader.h"
#include "os/Paths.h"
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace vx {

namespace {

bool isUtf8Name(const std::string& encoding)
{
    // Hyphens, underscores and case are ignored, so "utf-8" and "UTF_8" both match. The ASCII
    // names count too, since ASCII text is already UTF-8.
    std::string e;
    for (char c : encoding)
        if (c != '-' && c != '_')
            e += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return e.empty() || e == "UTF8" || e == "USASCII" || e == "ASCII";
}

struct Capture {
    size_t request = 0;
    long line = 0;
    long windowStart = 0; // 0-based character index where the window begins
    std::string window;   // bytes of the window
    long windowChars = 0;
    bool taking = false; // the current character belongs to the window
    bool done = false;
};

struct FileCloser {
    void operator()(FILE* f) const
    {
        if (f)
            std::fclose(f);
    }
};

std::string stripLineEnd(std::string s)
{
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n'))
        s.pop_back();
    return s;
}

} // namespace

std::string SourceLineReader::toUtf8(const std::string& bytes, const std::string& encoding)
{
    if (isUtf8Name(encoding))
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdString();
    // Any other encoding name is decoded as Latin-1, where each byte is one character.
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdString();
}

std::vector<std::string> SourceLineReader::read(const std::string& path, const std::string& encoding,
                                                const std::vector<Request>& requests, size_t maxChars)
{
    std::vector<std::string> result(requests.size());
    if (requests.empty())
        return result;
    const bool utf8 = isUtf8Name(encoding);
    const long lead = static_cast<long>(maxChars / 4);

    std::vector<Capture> caps;
    caps.reserve(requests.size());
    for (size_t i = 0; i < requests.size(); ++i) {
        Capture c;
        c.request = i;
        c.line = requests[i].line;
        // A quarter of the window lies before the column: with maxChars 200 and column 300, lead
        // is 50 and the window starts at index 249, the column itself being index 299. An unknown
        // column (0) or one near the line's start gives 0.
        c.windowStart = std::max(0L, requests[i].column - 1 - lead);
        caps.push_back(c);
    }
    std::sort(caps.begin(), caps.end(), [](const Capture& a, const Capture& b) {
        return a.line != b.line ? a.line < b.line : a.windowStart < b.windowStart;
    });

    std::unique_ptr<FILE, FileCloser> f(os::openFile(path, "rb"));
    if (!f)
        return result;

    std::string head; // first maxChars characters of a requested line
    long headChars = 0;
    long lineLength = 0; // characters of the current line so far
    long line = 1;
    size_t next = 0; // first capture not yet finished (sorted)
    std::vector<char> buf(1 << 16);

    auto finishLine = [&]() {
        // Every capture of this line is complete: short lines give the whole line.
        for (size_t k = next; k < caps.size() && caps[k].line == line; ++k) {
            // A window may start well inside a short line, so a line of at most maxChars
            // characters is answered from head, which then holds all of it.
            const bool whole = lineLength <= static_cast<long>(maxChars);
            result[caps[k].request] = toUtf8(stripLineEnd(whole ? head : caps[k].window), encoding);
            caps[k].done = true;
        }
        while (next < caps.size() && caps[next].line <= line)
            ++next;
        head.clear();
        headChars = 0;
        lineLength = 0;
    };

    size_t n;
    while (next < caps.size() && (n = std::fread(buf.data(), 1, buf.size(), f.get())) > 0) {
        size_t i = 0;
        while (i < n && next < caps.size()) {
            if (caps[next].line > line) {
                // Not a requested line: jump to its end.
                const void* nl = std::memchr(buf.data() + i, '\n', n - i);
                // The line runs on into the next block, so the line number stays as it is.
                if (!nl) {
                    i = n;
                    break;
                }
                i = static_cast<size_t>(static_cast<const char*>(nl) - buf.data()) + 1;
                ++line;
                continue;
            }
            const char ch = buf[i++];
            if (ch == '\n') {
                finishLine();
                ++line;
                continue;
            }
            // In UTF-8 a byte of the form 10xxxxxx continues the character before it: the two
            // bytes of "é" add one to lineLength and share one index.
            const bool startsChar = !utf8 || (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
            const long index = startsChar ? lineLength : lineLength - 1; // character this byte belongs to
            if (startsChar)
                ++lineLength;
            if (index < static_cast<long>(maxChars)) {
                head += ch;
                if (startsChar)
                    ++headChars;
            }
            for (size_t k = next; k < caps.size() && caps[k].line == line; ++k) {
                Capture& c = caps[k];
                if (index < c.windowStart)
                    break; // sorted by window start
                if (startsChar) {
                    // Decided at a character's first byte and kept for its continuation bytes, so
                    // a full window does not end in half a character.
                    c.taking = c.windowChars < static_cast<long>(maxChars);
                    if (c.taking)
                        ++c.windowChars;
                }
                if (c.taking)
                    c.window += ch;
            }
        }
    }
    if (next < caps.size() && caps[next].line == line)
        finishLine(); // the last line has no line break
    return result;
}

} // namespace vx
