/*
 * Supplies what the shared file walk needs to know about ledger-account files: the accepted
 * document elements, the refusal message and the parent of the records. Carregar hands the reader
 * itself to the window, which runs the reading.
 */
#include "ledger/ContabilReader.h"
#include "ledger/ContabilSession.h"
#include "xml/TextRules.h"

namespace vx {

ContabilReader::ContabilReader(ContabilSession& window)
    : AudespFileWalk(window, true)
    , w_(window)
{}

void ContabilReader::Carregar()
{
    w_.readDocument(*this);
}

bool ContabilReader::isAcceptedRoot(const std::string& upper) const
{
    return acceptedRoot(upper);
}

// The comparison is exact, so the caller must upper-case the name first.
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

bool ContabilReader::recordParent(std::string_view name)
{
    return TextRules::isUpper(name, "MOVIMENTOMENSAL");
}

} // namespace vx
