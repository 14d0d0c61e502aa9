#pragma once
// The ledger-account comparison window without its screen: the ledger
// comparison (ContabilSession) with the window's handlers, messages and
// questions (ComparisonWindow).
#include "comparison/ComparisonWindow.h"
#include "ledger/ContabilSession.h"

namespace vx {

class TFrmContabil : public ContabilSession, public ComparisonWindow {
public:
    explicit TFrmContabil(TDM* dataModule);
    explicit TFrmContabil(const ComparisonSources& sources);

    QString caption() const override;
};

} // namespace vx
