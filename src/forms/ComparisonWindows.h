#pragma once
// Factories of the two comparison windows that the main window opens inside
// its frame. Each returns a new top-level widget (not yet shown) whose window
// title is the window's caption; the caller owns it.
#include <QString>

class QWidget;

namespace vx {

// The ledger-account window TFrmContabil.
QWidget* createFrmContabil(QWidget* parent);
// The current-account window TFrmCorrenteMes.
QWidget* createFrmCorrenteMes(QWidget* parent);

} // namespace vx
