#include "current/CorrenteReader.h"
#include "current/CorrenteSession.h"
#include "xml/TextRules.h"

namespace vx {

CorrenteReader::CorrenteReader(CorrenteSession& window)
    : AudespFileWalk(window, false)
    , w_(window)
{}

void CorrenteReader::carregar(const QString& Arq, int Num)
{
    // The records read along the check knew the path already (their
    // keep-entity flag follows it); there is only one reading.
    (void)Arq;
    (void)Num;
    w_.readDocument(*this);
}

bool CorrenteReader::isAcceptedRoot(const std::string& upper) const
{
    return acceptedRoot(upper);
}

// The comparison is exact, so the caller must pass the name in upper case.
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

} // namespace vx
