#pragma once
// The demo sample pairs inserted into the comparison windows, as a user
// would insert them, so that their pictures show a real comparison.
#include <QString>

class QWidget;

namespace vx {

// Inserts the two ledger-account samples found in `samplesFolder` into a
// freshly opened ledger-account window. Does nothing when they are missing.
void demoFrmContabil(QWidget* window, const QString& samplesFolder);
// The same for the current-account window and its two samples.
void demoFrmCorrenteMes(QWidget* window, const QString& samplesFolder);
// The "Conferência" window: the diverging ledger sample against the
// current-account sample of the same month.
void demoFrmConferencia(QWidget* window, const QString& samplesFolder);

} // namespace vx
