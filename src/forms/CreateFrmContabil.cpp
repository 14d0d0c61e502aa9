// The ledger-account window for the main window.
#include "forms/ComparisonWindows.h"
#include "forms/FrmContabilView.h"

namespace vx {

QWidget* createFrmContabil(QWidget* parent)
{
    return new FrmContabilView(parent);
}

} // namespace vx
