#include "current/CorrenteReader.h"
#include "current/CorrenteRecordBuffer.h"
#include "current/TFrmCorrenteMes.h"
#include "xml/TextRules.h"

namespace vx {

CorrenteReader::CorrenteReader(TFrmCorrenteMes& window)
    : AudespFileWalk(window, false)
    , w_(window)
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

CorrenteRecords& CorrenteReader::records()
{
    if (!records_) {
        const std::string& docPath = w_.XMLDoc.fileName();
        const QString path = docPath.empty() ? path_ : QString::fromStdString(docPath);
        // A window built without a data module reads no record (see CorrenteRecords).
        int* keepEntity = w_.sources().entity ? &w_.keepEntity : nullptr;
        records_.emplace(w_.CdsArq1, CorrenteRecordBuffer::module(), w_.TAGPAI, keepEntity, w_.MES, path);
    }
    return *records_;
}

void CorrenteReader::readRecord(const XmlNode& node)
{
    records().readRecord(node);
}

} // namespace vx
