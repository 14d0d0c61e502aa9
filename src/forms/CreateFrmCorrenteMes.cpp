// The current-account window for the main window.
#include "forms/ComparisonWindows.h"
#include "forms/FrmCorrenteMesView.h"

namespace vx {

QWidget* createFrmCorrenteMes(QWidget* parent)
{
    return new FrmCorrenteMesView(parent);
}

} // namespace vx
