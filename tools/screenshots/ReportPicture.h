#pragma once
// The first page of a comparison window's printed analysis as a picture.
#include <QString>

class QWidget;

namespace vx {

// Writes the first page of the printed analysis of `window` (a comparison
// window's view) as a PNG picture: the report goes to a PDF in a temporary
// folder, and pdftoppm (poppler-utils) draws its first page; where pdftoppm
// cannot be started (Windows) the page is painted as the preview paints it
// at 100 %.
// False when `window` is not a comparison window or the picture cannot be
// made.
bool saveReportPicture(QWidget* window, const QString& pngPath);

} // namespace vx
