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

// For the screenshot tour: fills a freshly opened window with the demo
// sample files found in `samplesFolder`, as a user would insert them, so
// that its picture shows a real comparison. Does nothing when the samples
// are missing.
void demoFrmContabil(QWidget* window, const QString& samplesFolder);
void demoFrmCorrenteMes(QWidget* window, const QString& samplesFolder);

// For the screenshot tour: writes the first page of the window's printed
// analysis as a PNG picture. False when it cannot be made.
bool saveReportPicture(QWidget* window, const QString& pngPath);

} // namespace vx
