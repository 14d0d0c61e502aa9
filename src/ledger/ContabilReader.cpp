#include "ledger/ContabilReader.h"
#include "data/TDM.h"
#include "dialogs/DialogService.h"
#include "ledger/TFrmContabil.h"
#include "ledger/TextRules.h"

namespace vx {

namespace {
const QString kAtencao = QStringLiteral("Atenção");

bool isAcceptedRoot(const std::string& upper)
{
    return upper == "BALANCETECONTABILGERAL" || upper == "BALANCETECONTABILGERAL_13"
        || upper == "BALANCETECONTABILGERAL_14";
}

// Account codes and entity texts are cut to this many characters.
constexpr int kCodeChars = 18;
} // namespace

ContabilReader::ContabilReader(TFrmContabil& window)
    : w_(window)
{
}

void ContabilReader::Carregar()
{
    WaitGuard wait(QStringLiteral("Carregando XML..."));
    dialogs().processMessages();

    w_.CdsArq1.close();
    w_.CdsArq1.setFieldDefs(TFrmContabil::arquivoFields());
    w_.CdsArq1.createDataSet();
    w_.CdsArq1.emptyDataSet();
    const char* names[] = {"ENTIDADE", "CONTACONTABIL", "NATINICIAL", "SALDOINICIAL",
                           "MOVIMENTOCREDITO", "MOVIMENTODEBITO", "SALDOFINAL", "NATFINAL"};
    for (size_t i = 0; i < fields_.size(); ++i)
        fields_[i] = w_.CdsArq1.field(names[i]);

    w_.XMLDoc.walk(*this, [](long long done, long long total) {
        dialogs().waitProgress(done, total, QString());
    });
}

bool ContabilReader::wantsSubtree(std::string_view, std::string_view parentName, int)
{
    // Every child of "MOVIMENTOMENSAL" may be an account record; it is read
    // into memory so that the record reader can look at all of it.
    return TextRules::asciiUpper(parentName) == "MOVIMENTOMENSAL";
}

XmlWalkVisitor::Action ContabilReader::stop(const QString& message)
{
    dialogs().waitClose();
    showMessage(message, kAtencao, MsgIcon::Warning);
    w_.SITUACAO = 99;
    return Action::Stop;
}

XmlWalkVisitor::Action ContabilReader::PERCORRE_XML(const XmlElementEvent& e)
{
    if (w_.SITUACAO == 99)
        return Action::Stop;
    const std::string upper = TextRules::asciiUpper(e.name);

    if (w_.SITUACAO == 0) {
        if (!isAcceptedRoot(upper))
            return stop(QStringLiteral("Arquivo XML referente ao ") + QStringLiteral("1")
                        + QStringLiteral("º Mês não é de Contas Contábeis!!!"));
        w_.SITUACAO = 1;
    }

    if (e.isTextElement) {
        if (upper == "GEN:ANOEXERCICIO") {
            if (!checkYear(e.text))
                return Action::Stop;
        } else if (upper == "GEN:MESEXERCICIO") {
            advanceSlot();
        }
    } else if (e.node && TextRules::asciiUpper(e.parentName) == "MOVIMENTOMENSAL") {
        readRecord(*e.node);
    }
    return w_.SITUACAO == 99 ? Action::Stop : Action::Continue;
}

bool ContabilReader::checkYear(std::string_view text)
{
    dialogs().waitCaption(QStringLiteral("Verificando Ano Exercício..."));
    dialogs().processMessages();
    TDM& dm = TFrmContabil::dataModule();
    dm.closeCliente();
    dm.openCliente();
    const QString mexer = dm.clienteField(QStringLiteral("MEXER"));
    if (mexer != QString::fromUtf8(text.data(), int(text.size()))) {
        stop(QStringLiteral("Arquivo XML não é referente ao Exercício de ") + mexer + QStringLiteral("!!!"));
        dm.rollback();
        return false;
    }
    dm.closeCliente();
    return true;
}

void ContabilReader::advanceSlot()
{
    dialogs().waitCaption(QStringLiteral("Verificando Mês..."));
    dialogs().processMessages();
    if (w_.MES != QStringLiteral("2")) {
        w_.MES = QString::number(w_.MES.toInt() + 1);
    } else {
        // A third file: offer to clear the analysis; it becomes file 1 either way.
        w_.RzBitBtn1Click();
        w_.MES = QStringLiteral("1");
    }
}

void ContabilReader::readRecord(const XmlNode& node)
{
    // A row is opened only when the last one was complete; an incomplete row
    // stays open and this record's values go into it.
    if (w_.GRAVAR || !w_.CdsArq1.editing()) {
        dialogs().waitCaption(QStringLiteral("Movimento Mensal..."));
        dialogs().processMessages();
        w_.CdsArq1.append();
    }
    CARREGA_VALOR(node);
    if (w_.GRAVAR)
        w_.CdsArq1.post();
}

void ContabilReader::CARREGA_VALOR(const XmlNode& node)
{
    if (!node.isElement())
        return;
    if (node.isTextElement()) {
        const std::string upper = TextRules::asciiUpper(node.name);
        const std::string& text = node.elementText();
        MemTable& t = w_.CdsArq1;
        if (upper == "ENTIDADECTB") {
            t.setInteger(fields_[0], TextRules::toInteger(TextRules::utf8Left(text, kCodeChars), "ENTIDADECTB"));
        } else if (upper == "CONTACONTABIL") {
            t.setValue(fields_[1], TextRules::utf8Left(text, kCodeChars));
        } else {
            for (size_t i = 2; i < fields_.size(); ++i) {
                if (upper == t.fieldDefs()[size_t(fields_[i])].name) {
                    t.setValue(fields_[i], text);
                    break;
                }
            }
        }
        w_.GRAVAR = rowComplete();
    }
    for (const auto& child : node.children)
        CARREGA_VALOR(*child);
}

bool ContabilReader::rowComplete() const
{
    for (int f : fields_) {
        if (w_.CdsArq1.value(f).empty())
            return false;
    }
    return true;
}

} // namespace vx
