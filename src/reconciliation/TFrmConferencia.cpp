/*
 * Runs the check of a ledger file against its current-account file and turns what comes back into
 * messages for the user. Some outcomes are told while the check is still running, through
 * nothingToCheck, so checkFiles tells only the remaining ones. analyse reads no files and judges
 * the rows already in CdsCompara.
 */
#include "reconciliation/TFrmConferencia.h"
#include "dialogs/DialogService.h"
#include "reconciliation/ConferenciaMessages.h"

namespace vx {

TFrmConferencia::TFrmConferencia(TDM* dataModule)
{
    useSources(dataModule);
}

TFrmConferencia::TFrmConferencia(const ComparisonSources& sources)
{
    useSources(sources);
}

QString TFrmConferencia::caption() const
{
    return QStringLiteral("Conferência Balancete x Conta Corrente");
}

void TFrmConferencia::EdtArq2ButtonClick()
{
    // When no file is chosen, EdtArq2 keeps its text; the controls are notified either way.
    if (auto chosen = dialogs().openFile(QStringLiteral("XML|*.XML"), EdtArq2))
        EdtArq2 = *chosen;
    notifyControls();
}

void TFrmConferencia::checkFiles()
{
    const ConferenciaRunOutcome outcome = checkPair(*this);
    using Kind = ConferenciaRunOutcome::Kind;
    // A reading's refusal and an empty current-account file were told as they happened.
    const bool toldAlready = outcome.kind == Kind::Refused
        || (outcome.kind == Kind::Checked && outcome.verdict == ConferenciaOutcome::Verdict::NothingToCheck);
    if (!toldAlready)
        for (const ComparisonMessages::Message& m : ConferenciaMessages::ofRun(outcome, *this))
            tell(m);
    if (outcome.kind == Kind::NoLedgerFile)
        focusFileBox();
}

void TFrmConferencia::nothingToCheck()
{
    tell(ConferenciaMessages::ofVerdict(ConferenciaOutcome::Verdict::NothingToCheck));
}

void TFrmConferencia::analyse()
{
    // An empty table gets its own message, because a verdict needs rows to judge.
    if (CdsCompara.totalCount() == 0) {
        tell(ConferenciaMessages::noResult());
        return;
    }
    tell(ConferenciaMessages::ofVerdict(verdictOfRows()));
}

} // namespace vx
