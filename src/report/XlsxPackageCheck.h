#pragma once
// Reads back a spreadsheet package (a ZIP file) just written and tells
// whether it is whole: its central directory at the end, every part inside
// the file, inflating to its recorded size and checksum, and every XML part
// a complete document. The XLSX writer does not notice every failed write of
// its temporary files (a full temporary folder, a file-size limit): a part
// cut short still goes into the package, which then looks written.
#include <QByteArray>
#include <QString>
#include <optional>

namespace vx {

class XlsxPackageCheck {
public:
    // Empty when the package is whole; otherwise what is wrong with it, in
    // Portuguese.
    static QString problem(const QString& path);
    // The bytes of the part `name` ("xl/worksheets/sheet1.xml") of a whole
    // package, inflated; nothing when the package is not whole or has no
    // such part.
    static std::optional<QByteArray> part(const QString& path, const QString& name);

private:
    // Reads the package through; the bytes of the part `wanted` go to
    // `wantedBytes` (when given) and `found` tells whether it was there.
    static QString readThrough(const QString& path, const QString& wanted, QByteArray* wantedBytes, bool* found);
};

} // namespace vx
