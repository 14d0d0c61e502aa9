/*
 * Turns the outcome of a run into the texts shown to the user. ofRun answers each kind that
 * stopped the run with its own message, or hands it to ComparisonMessages; a run that got through
 * to the check goes on to ofVerdict. The texts are user-visible Portuguese.
 */
#include "reconciliation/ConferenciaMessages.h"
#include "reconciliation/ReconciliationWalk.h"

namespace vx {

namespace {
ComparisonMessages::Message warning(const QString& text)
{
    return {text, true};
}
} // namespace

std::vector<ConferenciaMessages::Message> ConferenciaMessages::ofRun(const ConferenciaRunOutcome& o,
                                                                     const ComparisonSession& session)
{
    using Kind = ConferenciaRunOutcome::Kind;
    switch (o.kind) {
    case Kind::NoLedgerFile: return {warning(QStringLiteral("Informe o Arquivo XML do Balancete (Conta Contábil)!!!"))};
    case Kind::NoCurrentFile: return {warning(QStringLiteral("Informe o Arquivo XML de Conta Corrente!!!"))};
    case Kind::WrongKind: {
        // o.ledger says which of the two files was of another kind; the kind named and the file's
        // label must both follow it.
        const ReconciliationWalk::Kind kind = o.ledger ? ReconciliationWalk::Kind::Ledger
                                                       : ReconciliationWalk::Kind::Current;
        const QString which = o.ledger ? QStringLiteral("O arquivo do balancete (Conta Contábil)")
                                       : QStringLiteral("O arquivo de Conta Corrente");
        // For a ledger file a.xml, the text of kindMessage comes first, then a carriage return
        // and: O arquivo do balancete (Conta Contábil) "a.xml" é de outro tipo.
        return {warning(ReconciliationWalk::kindMessage(kind) + QStringLiteral("\r") + which + QStringLiteral(" \"")
                        + o.file + QStringLiteral("\" é de outro tipo."))};
    }
    // The only case that may give other than one message, as the list comes whole from
    // ofInsertion.
    case Kind::CheckFailed: return ComparisonMessages::ofInsertion(o.check, session);
    case Kind::FileGone:
        return {warning(QStringLiteral("Arquivo do XML não encontrado - ") + o.file + QStringLiteral("!"))};
    case Kind::Refused: return {warning(ComparisonMessages::ofRefusal(o.refusal))};
    // Leaves the switch for the verdict, which is read for this kind only.
    case Kind::Checked: break;
    }
    return {ofVerdict(o.verdict)};
}

ConferenciaMessages::Message ConferenciaMessages::ofVerdict(ConferenciaOutcome::Verdict verdict)
{
    switch (verdict) {
    case ConferenciaOutcome::Verdict::NothingToCheck:
        return warning(QStringLiteral("O arquivo de Conta Corrente não tem registros; não há saldos a conferir!!!"));
    case ConferenciaOutcome::Verdict::Inconsistent:
        return warning(QStringLiteral("Arquivos com inconsistências, verifique!!!"));
    case ConferenciaOutcome::Verdict::Agree: break;
    }
    // Agree is the one result built here with the flag false, so it is not told as a warning.
    return {QStringLiteral("Não foram encontradas inconsistências!"), false};
}

ConferenciaMessages::Message ConferenciaMessages::noResult()
{
    return warning(QStringLiteral("Informe os arquivos do Balancete e de Conta Corrente e clique em Conferir!!!"));
}

} // namespace vx
