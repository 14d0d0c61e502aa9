#pragma once
// Merges the rows of a current-account file into the window's comparison
// table: one row per identity (record name, account and identity text, exact),
// the file's values going into the columns of the file's slot. A new row
// takes its entity, element names and account name from the file it first
// appeared in.
#include "comparison/PerFileMerge.h"
#include "comparison/RecordList.h"
#include "comparison/SlotColumns.h"
#include "current/CurrentRecord.h"

namespace vx {

class CorrenteSession;

class CorrenteMerge : public PerFileMerge {
public:
    explicit CorrenteMerge(CorrenteSession& window);

protected:
    void updateRow(std::size_t row) override;
    void fillNewRow(std::size_t row) override;
    std::string lookupCode(std::size_t row) const override;

private:
    const RecordList<CurrentRecord>& rows_;
    std::string slotText_;
    SlotColumns slot_;
    int cTag_, cConta_, cCorrente_, cEntidade_, cCampos_, cMes_, cNome_;
};

} // namespace vx
