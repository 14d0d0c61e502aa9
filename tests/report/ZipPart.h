#pragma once
// One part of a ZIP package (an XLSX workbook) read back, inflated, with the
// test's own reading of the format: no unzip program, which a Windows build
// cannot start.
#include <QByteArray>
#include <QString>

namespace vx::test {

// The bytes of the part named `part` (a path inside the package, as
// "xl/worksheets/sheet1.xml"); empty when the package cannot be read or has
// no such part.
QByteArray zipPart(const QString& package, const QString& part);

} // namespace vx::test
