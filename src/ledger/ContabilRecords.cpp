#include "ledger/ContabilRecords.h"
#include "comparison/ValueColumns.h"
#include "comparison/WholeValue.h"
#include "memtable/MemTable.h"
#include "xml/TextRules.h"
#include "xml/XmlNode.h"
#include <string_view>

namespace vx {

namespace {
// The key of a row, at its positions in CdsArq1 (TFrmContabil::arquivoFields);
// the values follow, each in the field named after its element.
enum Key { Entidade, ContaContabil };
} // namespace

ContabilRecords::ContabilRecords(MemTable& table, bool& rowComplete)
    : t_(table)
    , gravar_(rowComplete)
{
    for (const ValueColumn& c : ValueColumns::all())
        valueFields_[c.id] = table.field(c.element);
}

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
    // The row is complete or not as the last text element below the record
    // left it: asked once, after the values (or before a refusal, with the
    // values set until then), rather than after each of them.
    bool textSeen = false;
    try {
        storeValues(node, textSeen);
    } catch (...) {
        if (textSeen)
            gravar_ = allValuesSet();
        throw;
    }
    if (textSeen)
        gravar_ = allValuesSet();
}

void ContabilRecords::storeValues(const XmlNode& node, bool& textSeen)
{
    if (!node.isElement())
        return;
    if (node.isTextElement()) {
        const std::string& name = node.name;
        const std::string& text = node.elementText();
        if (TextRules::isUpper(name, "ENTIDADECTB")) {
            t_.setInteger(Entidade, TextRules::toInteger(TextRules::utf8Left(text, kCodeChars), "ENTIDADECTB"));
        } else if (TextRules::isUpper(name, "CONTACONTABIL")) {
            t_.setValue(ContaContabil, TextRules::utf8Left(text, kCodeChars));
        } else {
            for (const ValueColumn& c : ValueColumns::all()) {
                if (TextRules::isUpper(name, c.element)) {
                    // Natures and amounts are compared: they are kept whole or the file is refused.
                    WholeValue::set(t_, valueFields_[c.id], text, [this] { return recordName(); });
                    break;
                }
            }
        }
        textSeen = true;
    }
    for (const auto& child : node.children)
        storeValues(*child, textSeen);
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
    if (t_.value(Entidade).empty() || t_.value(ContaContabil).empty())
        return false;
    for (int field : valueFields_) {
        if (t_.value(field).empty())
            return false;
    }
    return true;
}

} // namespace vx
