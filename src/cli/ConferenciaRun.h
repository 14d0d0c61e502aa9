#pragma once
// The "conferencia" kind of verixduo-compare: a ledger file checked against
// the current-account file of the same month, by the check the window
// "Conferência Balancete x Conta Corrente" runs (ConferenciaSession), its
// messages printed on standard error.
#include "cli/CompareOptions.h"
#include <QTextStream>

namespace vx {

class TDM;

class ConferenciaRun {
public:
    // Runs the check with `dm` (which must be open); returns the exit status
    // (0 all agree, 1 something does not, 2 a file was refused).
    static int run(TDM& dm, const CompareOptions& options, QTextStream& err);
};

} // namespace vx
