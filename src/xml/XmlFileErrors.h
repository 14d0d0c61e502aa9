#pragma once
// The checks and messages shared by every reader of this layer: only regular
// files are opened (a device or a pipe would never end), and a file that is not
// well-formed is described in Portuguese with the parser's reason, the line,
// the column and a piece of the line.
#include <string>
#include <libxml/xmlerror.h>

namespace vx {

class XmlFileErrors {
public:
    // Raises an AppError when `path` is missing or not a regular file;
    // `what` names the file in the message ("Arquivo XML", ...).
    static void requireRegularFile(const std::string& path, const std::string& what);

    static std::string notWellFormed(const std::string& path, const std::string& encoding, const std::string& reason,
                                     long line, long column);

    // A file whose elements nest deeper than `limit` levels (line: where the
    // walk gave up; 0 when unknown).
    static std::string nestedTooDeep(const std::string& path, int limit, long line);

    // Whether the parser's error code, with the file's first bytes, says that
    // the file holds no markup at all (a text file, an empty file, another
    // kind of document named .xml), and what the user is told then instead of
    // the parser's "Document is empty".
    static bool notXml(int code, const std::string& path);
    static std::string notXmlMessage(const std::string& path);

    // Whether the parser's error says that memory ran out: not a fault of
    // the file, and said as OutOfMemory rather than in the parser's English.
    static bool outOfMemory(const xmlError* error);

    // The parser's message without its trailing line break.
    static std::string trimmedReason(const char* message);
};

} // namespace vx
