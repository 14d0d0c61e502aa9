#pragma once
// The ledger-account comparison window as the user sees it: the title strip
// "Analisador de Saldos do Arquivo Conta Contábil" over the shared comparison
// screen, with the "Filtra apenas Contas Analiticas" box.
#include "forms/ComparisonView.h"

namespace vx {

class TDM;
class TFrmContabil;

class FrmContabilView : public ComparisonView {
    Q_OBJECT
public:
    // `dataModule`: the one the window reads from (see ComparisonWindow).
    explicit FrmContabilView(TDM* dataModule, QWidget* parent = nullptr);

    TFrmContabil& contabil();

protected:
    std::unique_ptr<ComparisonReport> makeReport() override;
};

} // namespace vx
