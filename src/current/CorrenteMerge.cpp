#include "current/CorrenteMerge.h"
#include "current/TFrmCorrenteMes.h"
#include "data/TDM.h"
#include "dialogs/DialogService.h"
#include "ledger/SlotColumns.h"
#include "ledger/TableControlsGuard.h"

namespace vx {

CorrenteMerge::CorrenteMerge(TFrmCorrenteMes& window)
    : w_(window)
{
}

void CorrenteMerge::run()
{
    MemTable& arq = w_.CdsArq1;
    MemTable& cmp = w_.CdsCompara;
    WaitGuard wait(QStringLiteral("Inserindo Informações"));
    dialogs().processMessages();

    arq.setIndexFieldNames("TAG;CONTA;CORRENTE");
    arq.first();
    TableControlsGuard controls({&arq, &cmp});

    const std::string slotText = std::to_string(w_.MES.toInt());
    const SlotColumns slot(arq, cmp, slotText);
    const int aTag = arq.field("TAG");
    const int aConta = arq.field("CONTA");
    const int aCorrente = arq.field("CORRENTE");
    const int aEntidade = arq.field("ENTIDADE");
    const int aCampos = arq.field("CAMPOS");
    const int cTag = cmp.field("TAG");
    const int cConta = cmp.field("CONTA");
    const int cCorrente = cmp.field("CORRENTE");
    const int cEntidade = cmp.field("ENTIDADE");
    const int cCampos = cmp.field("CAMPOS");
    const int cMes = cmp.field("MES");
    const int cNome = cmp.field("NOME_CONPLA");
    TDM* dm = nullptr;

    for (; !arq.eof(); arq.next()) {
        const std::string tag(arq.value(aTag));
        const std::string conta(arq.value(aConta));
        const std::string corrente(arq.value(aCorrente));
        if (cmp.locate({cTag, cConta, cCorrente}, {tag, conta, corrente})) {
            cmp.edit();
            cmp.setValue(cMes, slotText);
            slot.copy();
            cmp.post();
            continue;
        }
        cmp.append();
        cmp.setValue(cEntidade, arq.value(aEntidade));
        cmp.setValue(cConta, conta);
        if (!dm)
            dm = &TFrmCorrenteMes::dataModule();
        // The code as stored (cut to the column's width) is what is looked up.
        cmp.setValue(cNome, dm->lookupConpla(std::string(cmp.value(cConta))).TITCO);
        cmp.setValue(cCorrente, corrente);
        cmp.setValue(cCampos, arq.value(aCampos));
        cmp.setValue(cMes, slotText);
        cmp.setValue(cTag, tag);
        slot.copy();
        cmp.post();
    }

    controls.release();
    arq.first();
    cmp.first();
}

} // namespace vx
