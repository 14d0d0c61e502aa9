#pragma once
// Merges the per-file table of the current-account window into its comparison
// table: one row per identity (record name, account and identity text, exact),
// the file's values going into the columns of the file's slot. A new row
// takes its entity, element names and account name from the file it first
// appeared in.
#include "comparison/PerFileMerge.h"
#include "comparison/SlotColumns.h"

namespace vx {

class CorrenteSession;

class CorrenteMerge : public PerFileMerge {
public:
    explicit CorrenteMerge(CorrenteSession& window);

protected:
    void updateRow() override;
    void fillNewRow() override;
    std::string lookupCode() const override;

private:
    std::string slotText_;
    SlotColumns slot_;
    int aTag_, aConta_, aCorrente_, aEntidade_, aCampos_;
    int cTag_, cConta_, cCorrente_, cEntidade_, cCampos_, cMes_, cNome_;
};

} // namespace vx
