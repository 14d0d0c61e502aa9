#pragma once
// Finds a file's default namespace the simple way the comparison windows
// always have: the first line whose upper-cased text contains "XMLNS" gives the
// text from seven characters after that occurrence up to the next double quote
// (or the end of the line). Reads the raw bytes in pieces, so a file written on
// a single enormous line is not held in memory.
#include <QString>

namespace vx {

class DefaultNamespaceScanner {
public:
    // Raises an AppError when the file cannot be opened or read.
    static QString scan(const QString& path);
};

} // namespace vx
