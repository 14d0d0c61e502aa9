#pragma once
// The current-account comparison window without its screen: the
// current-account comparison (CorrenteSession) with the window's handlers,
// messages and questions (ComparisonWindow).
#include "comparison/ComparisonWindow.h"
#include "current/CorrenteSession.h"

namespace vx {

class TFrmCorrenteMes : public CorrenteSession, public ComparisonWindow {
public:
    explicit TFrmCorrenteMes(TDM* dataModule);
    explicit TFrmCorrenteMes(const ComparisonSources& sources);

    QString caption() const override;
    void btnokClick() { BtnOkClick(); } // "Inserir Dados"
};

} // namespace vx
