#pragma once
// The printed analysis of the ledger-account window: "Analise de
// Inconsistências Conta Contábil", one group per entity, one detail per
// account with the values of both files and the row's status in red.
#include "comparison/ComparisonReport.h"

namespace vx {

class ContabilReport : public ComparisonReport {
public:
    explicit ContabilReport(ComparisonSession& window);
};

} // namespace vx
