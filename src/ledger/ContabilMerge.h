#pragma once
// Merges the per-file table of the ledger-account window into its comparison
// table: one row per entity and account code, the file's values going
// into the columns of the file's slot. A row is created when the pair is new,
// with the account's name and type from the chart of accounts.
#include "comparison/PerFileMerge.h"
#include "comparison/SlotColumns.h"

namespace vx {

class ContabilSession;

class ContabilMerge : public PerFileMerge {
public:
    explicit ContabilMerge(ContabilSession& window);

protected:
    void updateRow() override;
    void fillNewRow() override;
    std::string lookupCode() const override;

private:
    SlotColumns slot_;
    // Rows that only the second file lists are marked as not found in the
    // first; the analysis that follows recomputes every mark, the same way.
    bool secondFile_;
    int aEnt_, aConta_, cEnt_, cConta_, cNome_, cTipo_, cSit_, cDesc_;
};

} // namespace vx
