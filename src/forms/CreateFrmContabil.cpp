// The ledger-account window for the main window.
#include "forms/ComparisonWindows.h"
#include "forms/FrmContabilView.h"

namespace vx {

QWidget* createFrmContabil(TDM* dataModule, QWidget* parent)
{
    return new FrmContabilView(dataModule, parent);
}

} // namespace vx
