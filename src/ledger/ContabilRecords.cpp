#include "ledger/ContabilRecords.h"
#include "comparison/WholeValue.h"
#include "memtable/MemTable.h"
#include "xml/TextRules.h"
#include "xml/XmlNode.h"
#include <string_view>

namespace vx {

namespace {
// The eight values of a row, at their positions in CdsArq1 (TFrmContabil::arquivoFields).
enum Column { Entidade, ContaContabil, NatInicial, SaldoInicial, MovCredito, MovDebito, SaldoFinal, NatFinal, Count };
constexpr std::string_view kValueNames[Count] = {"ENTIDADECTB",      "CONTACONTABIL",   "NATINICIAL", "SALDOINICIAL",
                                                 "MOVIMENTOCREDITO", "MOVIMENTODEBITO", "SALDOFINAL", "NATFINAL"};
} // namespace

ContabilRecords::ContabilRecords(MemTable& table, bool& rowComplete)
    : t_(table)
    , gravar_(rowComplete)
{}

bool ContabilRecords::opensRow() const
{
    return gravar_ || !t_.editing();
}

void ContabilRecords::readRecord(const XmlNode& record)
{
    // A row is opened only when the last one was complete; an incomplete row
    // stays open and this record's values go into it.
    if (opensRow())
        t_.append();
    CARREGA_VALOR(record);
    if (gravar_)
        t_.post();
    countRecord();
}

void ContabilRecords::CARREGA_VALOR(const XmlNode& node)
{
    if (!node.isElement())
        return;
    if (node.isTextElement()) {
        const std::string& name = node.name;
        const std::string& text = node.elementText();
        if (TextRules::isUpper(name, kValueNames[Entidade])) {
            t_.setInteger(Entidade, TextRules::toInteger(TextRules::utf8Left(text, kCodeChars), "ENTIDADECTB"));
        } else if (TextRules::isUpper(name, kValueNames[ContaContabil])) {
            t_.setValue(ContaContabil, TextRules::utf8Left(text, kCodeChars));
        } else {
            for (int c = NatInicial; c < Count; ++c) {
                if (TextRules::isUpper(name, kValueNames[c])) {
                    // Natures and amounts are compared: they are kept whole or the file is refused.
                    WholeValue::set(t_, c, text, recordName());
                    break;
                }
            }
        }
        gravar_ = allValuesSet();
    }
    for (const auto& child : node.children)
        CARREGA_VALOR(*child);
}

std::string ContabilRecords::recordName() const
{
    std::string name = "o registro " + std::to_string(recordsRead() + 1);
    const std::string_view account = t_.value(ContaContabil);
    if (!account.empty())
        name += " (conta " + std::string(account) + ")";
    return name;
}

bool ContabilRecords::allValuesSet() const
{
    for (int c = 0; c < Count; ++c) {
        if (t_.value(c).empty())
            return false;
    }
    return true;
}

} // namespace vx
