// The current-account window for the main window.
#include "forms/ComparisonWindows.h"
#include "forms/FrmCorrenteMesView.h"

namespace vx {

QWidget* createFrmCorrenteMes(TDM* dataModule, QWidget* parent)
{
    return new FrmCorrenteMesView(dataModule, parent);
}

} // namespace vx
