#include "current/CorrenteMerge.h"
#include "current/CorrenteSession.h"
#include "memtable/Utf8Text.h"

namespace vx {

CorrenteMerge::CorrenteMerge(CorrenteSession& w)
    : PerFileMerge(w, {"TAG", "CONTA", "CORRENTE"})
    , slotText_(slotSuffix(w.MES))
    , slot_(w.CdsArq1, w.CdsCompara, slotText_)
    , aTag_(w.CdsArq1.field("TAG"))
    , aConta_(w.CdsArq1.field("CONTA"))
    , aCorrente_(w.CdsArq1.field("CORRENTE"))
    , aEntidade_(w.CdsArq1.field("ENTIDADE"))
    , aCampos_(w.CdsArq1.field("CAMPOS"))
    , cTag_(w.CdsCompara.field("TAG"))
    , cConta_(w.CdsCompara.field("CONTA"))
    , cCorrente_(w.CdsCompara.field("CORRENTE"))
    , cEntidade_(w.CdsCompara.field("ENTIDADE"))
    , cCampos_(w.CdsCompara.field("CAMPOS"))
    , cMes_(w.CdsCompara.field("MES"))
    , cNome_(w.CdsCompara.field("NOME_CONPLA"))
{}

void CorrenteMerge::updateRow()
{
    cmp_.setValue(cMes_, slotText_);
    slot_.copy();
}

void CorrenteMerge::fillNewRow()
{
    cmp_.setValue(cEntidade_, arq_.value(aEntidade_));
    cmp_.setValue(cConta_, arq_.value(aConta_));
    // The code as stored (cut to the column's width) is looked up.
    cmp_.setValue(cNome_, chartRow(std::string(cmp_.value(cConta_))).TITCO);
    cmp_.setValue(cCorrente_, arq_.value(aCorrente_));
    cmp_.setValue(cCampos_, arq_.value(aCampos_));
    cmp_.setValue(cMes_, slotText_);
    cmp_.setValue(cTag_, arq_.value(aTag_));
    slot_.copy();
}

std::string CorrenteMerge::lookupCode() const
{
    // The code as the comparison table will store it: cut to its width.
    const int width = cmp_.fieldDefs()[static_cast<size_t>(cConta_)].width;
    const std::string_view conta = arq_.value(aConta_);
    return std::string(width > 0 ? Utf8Text::cutToChars(conta, static_cast<size_t>(width)) : conta);
}

} // namespace vx
