/*
 * Runs one check of a file pair and turns its result into an exit status. The session gets its
 * schema rules, an empty table and both file names before checkPair() runs; the messages are
 * printed next, and outputs are written only for a completed check.
 */
#include "cli/ConferenciaRun.h"
#include "cli/CommandChoices.h"
#include "cli/CompareCommand.h"
#include "cli/CompareOutputs.h"
#include "cli/ConsoleDialogService.h"
#include "core/Errors.h"
#include "reconciliation/ConferenciaMessages.h"
#include "reconciliation/ConferenciaReport.h"
#include "reconciliation/ConferenciaSession.h"

namespace vx {

int ConferenciaRun::run(TDM& dm, const CompareOptions& o, QTextStream& err)
{
    ConferenciaSession session(&dm);
    // As for the comparison: the check left out, or only schemas found
    // without asking; the current-account file's question from the options.
    session.skipSchemaCheck = o.skipValidation;
    // The two flags are opposites: with the check left out, the limit to known schemas is off as
    // well.
    session.onlyKnownSchemas = !o.skipValidation;
    CommandChoices choices(!o.skipValidation, err);
    session.startEmpty();
    session.EdtArq1 = o.file1;
    session.EdtArq2 = o.file2;
    const ConferenciaRunOutcome outcome = session.checkPair(choices);
    for (const ComparisonMessages::Message& m : ConferenciaMessages::ofRun(outcome, session))
        err << ConsoleDialogService::oneLine(ComparisonMessages::caption(), m.text) << Qt::endl;
    if (!session.completed) {
        err << QStringLiteral("verixduo-compare: a conferência de %1 com %2 foi recusada.").arg(o.file1, o.file2)
            << Qt::endl;
        return CompareCommand::Failure;
    }
    // Read before the outputs are written, since write() receives the session as modifiable; the
    // exit status thus reflects the check itself.
    const bool inconsistent = session.ERROR != 0;

    CompareOutputs::write(session, o, [&session](const QString& pdf) {
        ConferenciaReport report(session);
        report.writePdf(pdf);
    });
    return inconsistent ? CompareCommand::Inconsistencies : CompareCommand::NoInconsistency;
}

} // namespace vx
