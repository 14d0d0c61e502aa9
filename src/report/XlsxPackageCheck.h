#pragma once
// Reads back a spreadsheet package (a ZIP file) just written and tells
// whether it is whole: its central directory at the end, every part inside
// the file, inflating to its recorded size and checksum, and every XML part
// a complete document. The XLSX writer does not notice every failed write of
// its temporary files (a full temporary folder, a file-size limit): a part
// cut short still goes into the package, which then looks written.
#include <QString>

namespace vx {

class XlsxPackageCheck {
public:
    // Empty when the package is whole; otherwise what is wrong with it, in
    // Portuguese.
    static QString problem(const QString& path);
};

} // namespace vx
