/*
 * Writes the current-account records of one file into the comparison table, through column
 * positions looked up once at construction. A row already there gets only the slot's values and a
 * new MES; a new row gets its identity and descriptive columns too. Both take the slot from the
 * session's MES as it stood when the merge was made.
 */
#include "current/CorrenteMerge.h"
#include "current/CorrenteSession.h"
#include "memtable/Utf8Text.h"

namespace vx {

CorrenteMerge::CorrenteMerge(CorrenteSession& w)
    : PerFileMerge(w, {"TAG", "CONTA", "CORRENTE"})
    , rows_(w.CdsArq1)
    , slotText_(slotSuffix(w.MES))
    , slot_(w.CdsCompara, slotText_)
    , cTag_(w.CdsCompara.field("TAG"))
    , cConta_(w.CdsCompara.field("CONTA"))
    , cCorrente_(w.CdsCompara.field("CORRENTE"))
    , cEntidade_(w.CdsCompara.field("ENTIDADE"))
    , cCampos_(w.CdsCompara.field("CAMPOS"))
    , cMes_(w.CdsCompara.field("MES"))
    , cNome_(w.CdsCompara.field("NOME_CONPLA"))
{}

void CorrenteMerge::updateRow(std::size_t row)
{
    // MES ends up naming the last file merged that had this row.
    cmp_.setValue(cMes_, slotText_);
    slot_.copy(rows_[row].values());
}

void CorrenteMerge::fillNewRow(std::size_t row)
{
    const CurrentRecord& r = rows_[row];
    cmp_.setValue(cEntidade_, r.entidade());
    cmp_.setValue(cConta_, r.conta());
    // The code as stored (cut to the column's width) is looked up.
    cmp_.setValue(cNome_, chartRow(std::string(cmp_.value(cConta_))).TITCO);
    cmp_.setValue(cCorrente_, r.corrente());
    cmp_.setValue(cCampos_, r.campos());
    cmp_.setValue(cMes_, slotText_);
    cmp_.setValue(cTag_, r.tag());
    slot_.copy(r.values());
}

// Must give the same code that fillNewRow reads back from CONTA, or the two would look up
// different accounts. A width of 0 means no cut.
std::string CorrenteMerge::lookupCode(std::size_t row) const
{
    // The code as the comparison table will store it: cut to its width.
    const int width = cmp_.fieldDefs()[static_cast<size_t>(cConta_)].width;
    const std::string_view conta = rows_[row].conta();
    return std::string(width > 0 ? Utf8Text::cutToChars(conta, static_cast<size_t>(width)) : conta);
}

} // namespace vx
