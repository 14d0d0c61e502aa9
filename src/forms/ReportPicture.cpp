// The first page of a comparison window's printed analysis as a picture, for
// the screenshot tour.
#include "forms/ComparisonView.h"
#include "forms/ComparisonWindows.h"

namespace vx {

bool saveReportPicture(QWidget* window, const QString& pngPath)
{
    auto* view = qobject_cast<ComparisonView*>(window);
    return view && view->saveReportPicture(pngPath);
}

} // namespace vx
