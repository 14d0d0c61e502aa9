#pragma once
// Factories of the two comparison windows that the main window opens inside
// its frame. Each returns a new top-level widget (not yet shown) whose window
// title is the window's caption; the caller owns it.
#include <QString>

class QWidget;

namespace vx {

class TDM;

// The ledger-account window TFrmContabil, reading from `dataModule`.
QWidget* createFrmContabil(TDM* dataModule, QWidget* parent);
// The current-account window TFrmCorrenteMes, reading from `dataModule`.
QWidget* createFrmCorrenteMes(TDM* dataModule, QWidget* parent);

} // namespace vx
