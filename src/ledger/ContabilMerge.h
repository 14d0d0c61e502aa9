#pragma once
// Merges the rows of a ledger-account file into the window's comparison
// table: one row per entity and account code, the file's values going
// into the columns of the file's slot. A row is created when the pair is new,
// with the account's name and type from the chart of accounts.
#include "comparison/PerFileMerge.h"
#include "comparison/RecordList.h"
#include "comparison/SlotColumns.h"
#include "ledger/LedgerRecord.h"

namespace vx {

class ContabilSession;

class ContabilMerge : public PerFileMerge {
public:
    explicit ContabilMerge(ContabilSession& window);

protected:
    void updateRow(std::size_t row) override;
    void fillNewRow(std::size_t row) override;
    std::string lookupCode(std::size_t row) const override;

private:
    const RecordList<LedgerRecord>& rows_;
    SlotColumns slot_;
    // Rows that only the second file lists are marked as not found in the
    // first; the analysis that follows recomputes every mark, the same way.
    bool secondFile_;
    int cEnt_, cConta_, cNome_, cTipo_, cSit_, cDesc_;
};

} // namespace vx
