#pragma once
// The printed result of "Conferência Balancete x Conta Corrente": one group
// per entity, one detail per ledger account with the ledger's figures, the
// sums of its current accounts and the differences, and what is wrong in red.
#include "comparison/ComparisonReport.h"

namespace vx {

class ConferenciaReport : public ComparisonReport {
public:
    explicit ConferenciaReport(ComparisonSession& window);
};

} // namespace vx
