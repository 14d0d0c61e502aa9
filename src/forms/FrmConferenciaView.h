#pragma once
// The window "Conferência Balancete x Conta Corrente" as the user sees it:
// the title strip and the box of the current-account file over the shared
// comparison screen, whose file box takes the ledger file. "Inserir Dados"
// checks the pair; the grid shows one row per ledger account with current
// accounts, rows that need attention in red.
#include "forms/ComparisonView.h"

namespace vx {

class TDM;
class TFrmConferencia;

class FrmConferenciaView : public ComparisonView {
    Q_OBJECT
public:
    // `dataModule`: the one the window reads from (see ComparisonWindow).
    explicit FrmConferenciaView(TDM* dataModule, QWidget* parent = nullptr);

    TFrmConferencia& conferencia();
    FileBox* currentFileBox() const { return EdtArq2_; }

protected:
    std::unique_ptr<ComparisonReport> makeReport() override;

private:
    FileBox* EdtArq2_ = nullptr;
};

// The window for the main window's toolbar (a new top-level widget, not yet shown).
QWidget* createFrmConferencia(TDM* dataModule, QWidget* parent);

} // namespace vx
