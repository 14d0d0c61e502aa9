#include "cli/ConferenciaRun.h"
#include "cli/CommandChoices.h"
#include "cli/CompareCommand.h"
#include "cli/CompareOutputs.h"
#include "core/Errors.h"
#include "reconciliation/ConferenciaReport.h"
#include "reconciliation/TFrmConferencia.h"

namespace vx {

int ConferenciaRun::run(TDM& dm, const CompareOptions& o, QTextStream& err)
{
    TFrmConferencia window(&dm);
    // As for the comparison: the check left out, or only schemas found
    // without asking; the current-account file's question from the options.
    window.skipSchemaCheck = o.skipValidation;
    window.onlyKnownSchemas = !o.skipValidation;
    CommandChoices choices(!o.skipValidation, err);
    window.askThrough(choices);
    window.startEmpty();
    window.EdtArq1 = o.file1;
    window.EdtArq2 = o.file2;
    window.BtnOkClick();
    if (!window.completed) {
        err << QStringLiteral("verixduo-compare: a conferência de %1 com %2 foi recusada.").arg(o.file1, o.file2)
            << Qt::endl;
        return CompareCommand::Failure;
    }
    const bool inconsistent = window.ERROR != 0;

    CompareOutputs::write(window, o, [&window](const QString& pdf) {
        ConferenciaReport report(window);
        report.writePdf(pdf);
    });
    return inconsistent ? CompareCommand::Inconsistencies : CompareCommand::NoInconsistency;
}

} // namespace vx
