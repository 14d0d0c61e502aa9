#pragma once
// The printed analysis of the current-account window: "Analise de
// Inconsistências Conta Corrente", one group per record element (TAG) with
// its element names, one detail per current account with the values of both
// files and the row's status in red.
#include "comparison/ComparisonReport.h"

namespace vx {

class CorrenteReport : public ComparisonReport {
public:
    explicit CorrenteReport(ComparisonSession& window);
};

} // namespace vx
