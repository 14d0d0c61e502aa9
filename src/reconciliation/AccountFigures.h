#pragma once
// The four figures of one ledger account as one file gives them: initial
// balance, debits, credits and final balance, the balances signed by their
// nature (D positive, C negative). For the current-account file they are the
// sums over every current account of the ledger account; for the ledger file
// the figures of its row. Amounts follow the closing check's rules: dot or
// comma decimals, nothing guessed; a zero balance needs no nature, any other
// needs D or C. A figure that could not be read is marked, never taken as zero.
#include "comparison/BalanceClosing.h"
#include "reconciliation/ExactSum.h"
#include <string>

namespace vx {

class AccountFigures {
public:
    enum Column { SaldoInicial, Debitos, Creditos, SaldoFinal, Count };

    ExactSum sum[Count];
    bool invalid[Count] = {};
    bool notNumeric = false;
    bool badNature = false;
    bool tooLarge = false;
    int records = 0;

    // Adds the values of one record.
    void add(const BalanceClosing::Values& v);
    // The figure's text ("" when it could not be read), with at least `minScale` decimals.
    std::string text(int column, int minScale) const;
    // Whether every figure could be read.
    bool readable() const { return !notNumeric && !badNature && !tooLarge; }
};

} // namespace vx
