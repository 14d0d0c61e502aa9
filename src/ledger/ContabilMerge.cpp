#include "ledger/ContabilMerge.h"
#include "ledger/ContabilSession.h"
#include "comparison/ComparisonAnalysis.h"

namespace vx {

ContabilMerge::ContabilMerge(ContabilSession& w)
    : PerFileMerge(w, {"ENTIDADE", "CONTACONTABIL"})
    , slot_(w.CdsArq1, w.CdsCompara, slotSuffix(w.MES))
    , secondFile_(w.MES == FileSlot::Second)
    , aEnt_(w.CdsArq1.field("ENTIDADE"))
    , aConta_(w.CdsArq1.field("CONTACONTABIL"))
    , cEnt_(w.CdsCompara.field("ENTIDADE"))
    , cConta_(w.CdsCompara.field("CONTACONTABIL"))
    , cNome_(w.CdsCompara.field("NOME_CONPLA"))
    , cTipo_(w.CdsCompara.field("TIPOCONTA"))
    , cSit_(w.CdsCompara.field("SITUACAO"))
    , cDesc_(w.CdsCompara.field("DESCSITUACAO"))
{}

void ContabilMerge::updateRow()
{
    slot_.copy();
}

void ContabilMerge::fillNewRow()
{
    const std::string conta(arq_.value(aConta_));
    cmp_.setValue(cEnt_, arq_.value(aEnt_));
    cmp_.setValue(cConta_, conta);
    // The chart's row for the account, as its lookup gives it.
    const ConplaRow row = chartRow(conta);
    cmp_.setValue(cNome_, row.TITCO);
    cmp_.setValue(cTipo_, row.TIPO);
    slot_.copy();
    if (secondFile_) {
        cmp_.setValue(cSit_, "DF");
        cmp_.setValue(cDesc_, ComparisonAnalysis::notFoundText(1));
    }
}

std::string ContabilMerge::lookupCode() const
{
    return std::string(arq_.value(aConta_));
}

} // namespace vx
