#include "ledger/ContabilRecords.h"
#include "comparison/ValueColumns.h"
#include "comparison/WholeValue.h"
#include "ledger/ContabilSession.h"
#include "xml/TextRules.h"
#include "xml/XmlNode.h"
#include <string_view>

namespace vx {

ContabilRecords::ContabilRecords(bool& rowComplete)
    : gravar_(rowComplete)
    , fields_(ContabilSession::arquivoFields())
{
    for (const ValueColumn& c : ValueColumns::all())
        for (std::size_t f = 0; f < fields_.size(); ++f)
            if (fields_[f].name == c.element)
                valueFields_[c.id] = static_cast<int>(f);
}

bool ContabilRecords::opensRow() const
{
    return gravar_ || !open_;
}

void ContabilRecords::readRecord(const XmlNode& record)
{
    // A row is opened only when the last one was complete; an incomplete row
    // stays open and this record's values go into it.
    if (opensRow()) {
        rows_.append();
        open_ = true;
    }
    CARREGA_VALOR(record);
    if (gravar_)
        open_ = false;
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
        LedgerRecord& row = rows_.back();
        if (TextRules::isUpper(name, "ENTIDADECTB")) {
            row.setEntity(TextRules::toInteger(TextRules::utf8Left(text, kCodeChars), "ENTIDADECTB"), rows_.texts());
        } else if (TextRules::isUpper(name, "CONTACONTABIL")) {
            // The code fits the field (its width is more than kCodeChars).
            row.setConta(TextRules::utf8Left(text, kCodeChars), rows_.texts());
        } else {
            for (const ValueColumn& c : ValueColumns::all()) {
                if (TextRules::isUpper(name, c.element)) {
                    // Natures and amounts are compared: they are kept whole or the file is refused.
                    std::string scratch;
                    row.setValue(c.id,
                                 WholeValue::fitting(fields_[static_cast<std::size_t>(valueFields_[c.id])], text,
                                                     scratch, [this] { return recordName(); }),
                                 rows_.texts());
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
    const std::string_view account = rows_.back().conta();
    if (!account.empty())
        name += " (conta " + std::string(account) + ")";
    return name;
}

bool ContabilRecords::allValuesSet() const
{
    const LedgerRecord& row = rows_.back();
    if (row.entidade().empty() || row.conta().empty())
        return false;
    for (const std::string_view value : row.values()) {
        if (value.empty())
            return false;
    }
    return true;
}

} // namespace vx
