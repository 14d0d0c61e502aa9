#include "ledger/ContabilReader.h"
#include "dialogs/DialogService.h"
#include "ledger/TFrmContabil.h"
#include "xml/TextRules.h"

namespace vx {

namespace {
// Records read between two refreshes of the wait dialog.
constexpr unsigned long kRecordsPerRefresh = 4096;

// The eight values of a row, at their positions in CdsArq1 (TFrmContabil::arquivoFields).
enum Column { Entidade, ContaContabil, NatInicial, SaldoInicial, MovCredito, MovDebito, SaldoFinal, NatFinal, Count };
constexpr std::string_view kValueNames[Count] = {"ENTIDADECTB",      "CONTACONTABIL",   "NATINICIAL", "SALDOINICIAL",
                                                 "MOVIMENTOCREDITO", "MOVIMENTODEBITO", "SALDOFINAL", "NATFINAL"};
} // namespace

ContabilReader::ContabilReader(TFrmContabil& window)
    : AudespFileWalk(window, true)
    , w_(window)
{}

void ContabilReader::Carregar()
{
    w_.readDocument(*this, TFrmContabil::arquivoFields());
}

bool ContabilReader::isAcceptedRoot(const std::string& upper) const
{
    return acceptedRoot(upper);
}

bool ContabilReader::acceptedRoot(const std::string& upper)
{
    return upper == "BALANCETECONTABILGERAL" || upper == "BALANCETECONTABILGERAL_13"
        || upper == "BALANCETECONTABILGERAL_14";
}

QString ContabilReader::wrongKindMessage() const
{
    return kindMessage();
}

QString ContabilReader::kindMessage()
{
    // Names the first month whichever file is refused.
    return QStringLiteral("Arquivo XML referente ao ") + QStringLiteral("1")
        + QStringLiteral("º Mês não é de Contas Contábeis!!!");
}

bool ContabilReader::isRecordParent(std::string_view name) const
{
    return recordParent(name);
}

bool ContabilReader::recordParent(std::string_view name)
{
    return TextRules::isUpper(name, "MOVIMENTOMENSAL");
}

void ContabilReader::readRecord(const XmlNode& node)
{
    // A row is opened only when the last one was complete; an incomplete row
    // stays open and this record's values go into it.
    if (w_.GRAVAR || !w_.CdsArq1.editing()) {
        // Repainting the wait dialog for every record of a large file costs
        // more than reading the record; once in a few thousand keeps it alive.
        if (recordsOpened_++ % kRecordsPerRefresh == 0) {
            dialogs().waitCaption(QStringLiteral("Movimento Mensal..."));
            dialogs().processMessages();
        }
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
        const std::string& name = node.name;
        const std::string& text = node.elementText();
        MemTable& t = w_.CdsArq1;
        if (TextRules::isUpper(name, kValueNames[Entidade])) {
            t.setInteger(Entidade, TextRules::toInteger(TextRules::utf8Left(text, kCodeChars), "ENTIDADECTB"));
        } else if (TextRules::isUpper(name, kValueNames[ContaContabil])) {
            t.setValue(ContaContabil, TextRules::utf8Left(text, kCodeChars));
        } else {
            for (int c = NatInicial; c < Count; ++c) {
                if (TextRules::isUpper(name, kValueNames[c])) {
                    t.setValue(c, text);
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
    for (int c = 0; c < Count; ++c) {
        if (w_.CdsArq1.value(c).empty())
            return false;
    }
    return true;
}

} // namespace vx
