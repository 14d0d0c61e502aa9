/*
 * Fills the comparison table from the rows of one ledger-account file, keyed by entity and
 * account. The month set in the window at construction picks the slot columns and decides whether
 * new rows are marked, so it must be set before the merge is built.
 */
#include "ledger/ContabilMerge.h"
#include "ledger/ContabilSession.h"
#include "comparison/ComparisonAnalysis.h"

namespace vx {

ContabilMerge::ContabilMerge(ContabilSession& w)
    : PerFileMerge(w, {"ENTIDADE", "CONTACONTABIL"})
    , rows_(w.CdsArq1)
    , slot_(w.CdsCompara, slotSuffix(w.MES))
    , secondFile_(w.MES == FileSlot::Second)
    , cEnt_(w.CdsCompara.field("ENTIDADE"))
    , cConta_(w.CdsCompara.field("CONTACONTABIL"))
    , cNome_(w.CdsCompara.field("NOME_CONPLA"))
    , cTipo_(w.CdsCompara.field("TIPOCONTA"))
    , cSit_(w.CdsCompara.field("SITUACAO"))
    , cDesc_(w.CdsCompara.field("DESCSITUACAO"))
{}

void ContabilMerge::updateRow(std::size_t row)
{
    slot_.copy(rows_[row].values());
}

void ContabilMerge::fillNewRow(std::size_t row)
{
    const LedgerRecord& r = rows_[row];
    cmp_.setValue(cEnt_, r.entidade());
    cmp_.setValue(cConta_, r.conta());
    // The chart's row for the account, as its lookup gives it.
    const ConplaRow chart = chartRow(std::string(r.conta()));
    cmp_.setValue(cNome_, chart.TITCO);
    cmp_.setValue(cTipo_, chart.TIPO);
    slot_.copy(r.values());
    // A row still new while the second file is merged had no match among the rows already there,
    // hence the not-found text for file 1.
    if (secondFile_) {
        cmp_.setValue(cSit_, "DF");
        cmp_.setValue(cDesc_, ComparisonAnalysis::notFoundText(1));
    }
}

std::string ContabilMerge::lookupCode(std::size_t row) const
{
    return std::string(rows_[row].conta());
}

} // namespace vx
