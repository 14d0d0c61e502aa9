#include "current/CorrenteReader.h"
#include "current/CorrenteRecordBuffer.h"
#include "current/TFrmCorrenteMes.h"
#include "data/TDM.h"
#include "xml/TextRules.h"

namespace vx {

namespace {
// Codes that enter the identity as numbers of at least two digits.
bool isCodeElement(std::string_view name)
{
    return TextRules::isUpper(name, "GEN:ORGAO") || TextRules::isUpper(name, "GEN:UO")
        || TextRules::isUpper(name, "GEN:UE");
}

// The record buffer's place for a value element, or null for any other name.
std::string* valueSlot(CorrenteRecordBuffer& b, std::string_view name)
{
    // Names as string views: their lengths are known without counting, for every node read.
    const std::pair<std::string_view, std::string*> places[] = {
        {"CONTACONTABIL", &b.CONTA},      {"SALDOINICIAL", &b.SALDOINICIAL}, {"SALDOFINAL", &b.SALDOFINAL},
        {"MOVIMENTOCREDITO", &b.CREDITO}, {"MOVIMENTODEBITO", &b.DEBITO},    {"NATINICIAL", &b.NATINICIAL},
        {"NATFINAL", &b.NATFINAL},
    };
    for (const auto& [upper, slot] : places)
        if (TextRules::isUpper(name, upper))
            return slot;
    return nullptr;
}
} // namespace

CorrenteReader::CorrenteReader(TFrmCorrenteMes& window)
    : AudespFileWalk(window, false)
    , w_(window)
    , buf_(CorrenteRecordBuffer::module())
{}

void CorrenteReader::carregar(const QString& Arq, int Num)
{
    path_ = Arq;
    num_ = Num;
    w_.readDocument(*this, TFrmCorrenteMes::arquivoFields());
}

bool CorrenteReader::isAcceptedRoot(const std::string& upper) const
{
    return acceptedRoot(upper);
}

bool CorrenteReader::acceptedRoot(const std::string& upper)
{
    return upper == "DETALHEMOVIMENTOMENSAL" || upper == "DETALHEMOVIMENTOMENSAL_13"
        || upper == "DETALHEMOVIMENTOMENSAL_14";
}

QString CorrenteReader::wrongKindMessage() const
{
    return kindMessage();
}

QString CorrenteReader::kindMessage()
{
    return QStringLiteral("Arquivo XML não é de Conta Corrente!!!");
}

bool CorrenteReader::isRecordParent(std::string_view name) const
{
    return recordParent(name);
}

bool CorrenteReader::recordParent(std::string_view name)
{
    // Every non-text child of one of these is a current-account record.
    for (const std::string_view upper :
         {std::string_view("CONTASCORRENTES"), std::string_view("LISTACADASTROS"), std::string_view("MOVIMENTOMENSAL"),
          std::string_view("PPAINICIAL"), std::string_view("LDOINICIAL"), std::string_view("LOAINICIAL")})
        if (TextRules::isUpper(name, upper))
            return true;
    return false;
}

void CorrenteReader::readRecord(const XmlNode& node)
{
    CARREGA_CORRENTE(node, num_);
    w_.TAGPAI = node.name;
    SALVA_REGISTRO(num_);
}

void CorrenteReader::CARREGA_CORRENTE(const XmlNode& node, int Num)
{
    LIMPA();
    // The flag follows the path of the document being read; LIMPA above still
    // followed the flag of the record before.
    const std::string& docPath = w_.XMLDoc.fileName();
    const QString path = docPath.empty() ? path_ : QString::fromStdString(docPath);
    w_.dataModule().Tag = path.contains(QStringLiteral("CONTA-CONTABIL"), Qt::CaseSensitive) ? 1 : 0;
    PEGACORRENTE(node, Num);
}

void CorrenteReader::LIMPA()
{
    const TDM* dm = w_.dataModuleIfAny();
    buf_.clear(dm && dm->Tag == 1);
    w_.TAGPAI.clear();
}

void CorrenteReader::PEGACORRENTE(const XmlNode& node, int)
{
    buf_.CORRENTE.reserve(256);
    buf_.CAMPOS.reserve(256);
    visit(node);
}

void CorrenteReader::visit(const XmlNode& node)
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

void CorrenteReader::SALVA_REGISTRO(int)
{
    // Positions of the fields in CdsArq1 (TFrmCorrenteMes::arquivoFields).
    enum {
        Tag,
        Campos,
        Mes,
        Conta,
        Entidade,
        Corrente,
        NatInicial,
        SaldoInicial,
        MovCredito,
        MovDebito,
        SaldoFinal,
        NatFinal
    };
    MemTable& t = w_.CdsArq1;
    t.append();
    t.setValue(Entidade, TextRules::integerOrEmpty(buf_.ENTIDADE, "ENTIDADE"));
    t.setValue(Conta, buf_.CONTA);
    t.setValue(Corrente, buf_.CORRENTE);
    t.setValue(Campos, buf_.CAMPOS);
    t.setInteger(Mes, int(w_.MES));
    t.setValue(Tag, w_.TAGPAI);
    t.setValue(NatInicial, buf_.NATINICIAL);
    t.setValue(SaldoInicial, buf_.SALDOINICIAL);
    t.setValue(MovCredito, buf_.CREDITO);
    t.setValue(MovDebito, buf_.DEBITO);
    t.setValue(NatFinal, buf_.NATFINAL);
    t.setValue(SaldoFinal, buf_.SALDOFINAL);
    t.post();
}

} // namespace vx
