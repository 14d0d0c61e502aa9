#include "current/CorrenteRecords.h"
#include "comparison/ValueColumns.h"
#include "comparison/WholeValue.h"
#include "current/CorrenteRecordBuffer.h"
#include "current/CorrenteSession.h"
#include "memtable/Utf8Text.h"
#include "xml/TextRules.h"
#include "xml/XmlNode.h"
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace vx {

namespace {
// Codes that enter the identity as numbers of at least two digits.
bool isCodeElement(std::string_view name)
{
    return TextRules::isUpper(name, "GEN:ORGAO") || TextRules::isUpper(name, "GEN:UO")
        || TextRules::isUpper(name, "GEN:UE");
}

// The record buffer's place for a value element (the account or one of the
// values), or null for any other name.
std::string* valueSlot(CorrenteRecordBuffer& b, std::string_view name)
{
    if (TextRules::isUpper(name, "CONTACONTABIL"))
        return &b.CONTA;
    for (const ValueColumn& c : ValueColumns::all())
        if (TextRules::isUpper(name, c.element))
            return &b.values[c.id];
    return nullptr;
}
} // namespace

CorrenteRecords::CorrenteRecords(CorrenteRecordBuffer& buffer, std::string& tagPai, int* keepEntity,
                                 const FileSlot& slot, const QString& path)
    : buf_(buffer)
    , tagPai_(tagPai)
    , keepEntity_(keepEntity)
    , slot_(slot)
    , pathKeepsEntity_(path.contains(QStringLiteral("CONTA-CONTABIL"), Qt::CaseSensitive) ? 1 : 0)
    , fields_(CorrenteSession::arquivoFields())
{
    for (const ValueColumn& c : ValueColumns::all())
        for (std::size_t f = 0; f < fields_.size(); ++f)
            if (fields_[f].name == c.element)
                valueFields_[c.id] = static_cast<int>(f);
}

void CorrenteRecords::readRecord(const XmlNode& record)
{
    CARREGA_CORRENTE(record);
    tagPai_ = record.name;
    SALVA_REGISTRO();
    countRecord();
}

void CorrenteRecords::CARREGA_CORRENTE(const XmlNode& node)
{
    LIMPA();
    // The flag follows the path of the document being read; LIMPA above still
    // followed the flag of the record before.
    if (!keepEntity_)
        ComparisonSession::noDataModule();
    *keepEntity_ = pathKeepsEntity_;
    PEGACORRENTE(node);
}

void CorrenteRecords::LIMPA()
{
    buf_.clear(keepEntity_ && *keepEntity_ == 1);
    tagPai_.clear();
}

void CorrenteRecords::PEGACORRENTE(const XmlNode& node)
{
    buf_.CORRENTE.reserve(256);
    buf_.CAMPOS.reserve(256);
    visit(node);
}

void CorrenteRecords::visit(const XmlNode& node)
{
    std::string_view value;
    std::string_view name;
    std::string code;
    // Only element names count; other nodes match none of the names below.
    const std::string_view element = node.isElement() ? std::string_view(node.name) : std::string_view();

    if (node.isTextElement()) {
        name = node.name;
        value = node.elementText();
        if (isCodeElement(element)) {
            code = TextRules::twoDigitCode(value, node.name);
            value = code;
        }
    }

    if (std::string* slot = valueSlot(buf_, element)) {
        slot->assign(value);
    } else {
        // Every other node (text nodes too) is part of the identity: a blank
        // and its value, and a blank and its name.
        buf_.CORRENTE += ' ';
        buf_.CORRENTE += value;
        buf_.CAMPOS += ' ';
        buf_.CAMPOS += name;
        if (TextRules::isUpper(element, "ENTIDADE") || TextRules::isUpper(element, "ENTIDADECTB"))
            buf_.ENTIDADE.assign(value);
    }

    // Attributes are part of the identity too; the blank is added also when
    // the node has none.
    buf_.CORRENTE += ' ';
    for (const XmlAttribute& a : node.attributes) {
        buf_.CORRENTE += " [";
        buf_.CORRENTE += a.name;
        buf_.CORRENTE += " = \"";
        buf_.CORRENTE += a.value;
        buf_.CORRENTE += "\"]";
    }

    for (const auto& child : node.children)
        visit(*child);
}

void CorrenteRecords::SALVA_REGISTRO()
{
    // Positions of the identity fields among the per-file fields
    // (CorrenteSession::arquivoFields); the values follow, each in the field
    // named after its element.
    enum { Tag, Campos, Mes, Conta, Entidade, Corrente };
    // The identity is the key and the natures and amounts are compared: they
    // are kept whole or the file is refused. CAMPOS only lists the names.
    // The record's name is made only for a refusal.
    const auto record = [this] {
        std::string name = "o registro " + std::to_string(recordsRead() + 1) + " (" + tagPai_;
        if (!buf_.CONTA.empty())
            name += ", conta " + buf_.CONTA;
        return name + ")";
    };
    // The row is added once all of it is there: a record refused half way
    // adds none.
    std::string scratch;
    std::string correnteScratch;
    const std::string entidade = TextRules::integerOrEmpty(buf_.ENTIDADE, "ENTIDADE");
    const std::string conta(WholeValue::fitting(fields_[Conta], buf_.CONTA, scratch, record));
    const std::string_view corrente = WholeValue::fitting(fields_[Corrente], buf_.CORRENTE, correnteScratch, record);
    // The element names are only shown: cut to their field's width.
    const std::string campos(Utf8Text::cutToChars(buf_.CAMPOS, static_cast<std::size_t>(fields_[Campos].width)));
    const std::string tag(WholeValue::fitting(fields_[Tag], tagPai_, scratch, record));
    std::array<std::string, ValueColumn::Count> values;
    for (const ValueColumn& c : ValueColumns::all())
        values[c.id] = WholeValue::fitting(fields_[static_cast<std::size_t>(valueFields_[c.id])], buf_.values[c.id],
                                           scratch, record);
    // The row's own texts one after another, in the order of CurrentRecord::Text.
    std::string packed;
    std::array<uint16_t, CurrentRecord::kTexts> lengths{};
    const auto add = [&](std::size_t t, std::string_view text) {
        lengths[t] = uint16_t(text.size());
        packed += text;
    };
    add(CurrentRecord::Conta, conta);
    add(CurrentRecord::Entidade, entidade);
    add(CurrentRecord::Corrente, corrente);
    for (std::size_t id = 0; id < ValueColumn::Count; ++id)
        add(CurrentRecord::Values + id, values[id]);
    CurrentRecord row;
    row.mes = int(slot_);
    row.setTexts(packed, lengths, tag, campos, rows_.texts());
    rows_.append() = std::move(row);
}

} // namespace vx
