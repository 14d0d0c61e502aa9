#pragma once
// The window "Conferência Balancete x Conta Corrente" without its screen:
// the check of a ledger file against its current-account file
// (ConferenciaSession) with the window's handlers, messages and questions
// (ComparisonWindow): "Conferir" tells what the check did and found.
#include "comparison/ComparisonWindow.h"
#include "reconciliation/ConferenciaSession.h"

namespace vx {

class TFrmConferencia : public ConferenciaSession, public ComparisonWindow {
public:
    explicit TFrmConferencia(TDM* dataModule);
    explicit TFrmConferencia(const ComparisonSources& sources);

    QString caption() const override;
    // "Conferir": both files checked and read, the sums set against the
    // ledger, the result table filled and the verdict told.
    void checkFiles();
    void BtnOkClick() override { checkFiles(); } // "Conferir"
    void analyse() override;                     // "Analisar Dados": tells the result of the rows as they are

    void EdtArq2ButtonClick();

protected:
    void nothingToCheck() override;
};

} // namespace vx
