#include "ledger/ContabilMerge.h"
#include "data/TDM.h"
#include "dialogs/DialogService.h"
#include "ledger/SlotColumns.h"
#include "ledger/TFrmContabil.h"
#include "ledger/TableControlsGuard.h"
#include "ledger/TableFilterPause.h"

namespace vx {

ContabilMerge::ContabilMerge(TFrmContabil& window)
    : w_(window)
{
}

void ContabilMerge::run()
{
    MemTable& arq = w_.CdsArq1;
    MemTable& cmp = w_.CdsCompara;
    WaitGuard wait(QStringLiteral("Inserindo Informações"));
    dialogs().processMessages();

    arq.setIndexFieldNames("ENTIDADE;CONTACONTABIL");
    arq.first();
    TableControlsGuard controls({&arq, &cmp});
    // Rows hidden by the display filter must still be found and filled.
    TableFilterPause filterPause(cmp);

    const SlotColumns slot(arq, cmp, w_.MES.toStdString());
    // Rows that only the second file lists are marked as not found; the
    // analysis that follows recomputes every mark.
    const bool secondFile = w_.MES == QStringLiteral("2");
    const int cSit = cmp.field("SITUACAO");
    const int cDesc = cmp.field("DESCSITUACAO");
    const int aEnt = arq.field("ENTIDADE");
    const int aConta = arq.field("CONTACONTABIL");
    const int cEnt = cmp.field("ENTIDADE");
    const int cConta = cmp.field("CONTACONTABIL");
    const int cNome = cmp.field("NOME_CONPLA");
    const int cTipo = cmp.field("TIPOCONTA");
    TDM* dm = nullptr;

    for (; !arq.eof(); arq.next()) {
        const std::string entidade(arq.value(aEnt));
        const std::string conta(arq.value(aConta));
        if (cmp.locate({cEnt, cConta}, {entidade, conta})) {
            cmp.edit();
            slot.copy();
            cmp.post();
            continue;
        }
        cmp.append();
        cmp.setValue(cEnt, entidade);
        cmp.setValue(cConta, conta);
        if (!dm)
            dm = &TFrmContabil::dataModule();
        const ConplaRow row = dm->lookupConpla(conta);
        cmp.setValue(cNome, row.TITCO);
        cmp.setValue(cTipo, row.TIPO);
        slot.copy();
        if (secondFile) {
            cmp.setValue(cSit, "DF");
            cmp.setValue(cDesc, "NÃO ENCONTRADO NO XML1");
        }
        cmp.post();
    }

    filterPause.restore();
    controls.release();
    arq.first();
    cmp.first();
}

} // namespace vx
