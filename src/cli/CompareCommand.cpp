#include "cli/CompareCommand.h"
#include "cli/CommandChoices.h"
#include "cli/ConsoleDialogService.h"
#include "cli/CompareOutputs.h"
#include "cli/OutputTargets.h"
#include "cli/ConferenciaRun.h"
#include "core/Errors.h"
#include "core/ProgramFolder.h"
#include "current/CorrenteReport.h"
#include "current/CorrenteSession.h"
#include "data/DataModuleConnection.h"
#include "data/TDM.h"
#include "errors/TfrmAppException.h"
#include "ledger/ContabilReport.h"
#include "ledger/ContabilSession.h"
#include "comparison/ComparisonMessages.h"
#include <memory>

namespace vx {

namespace {

template <class Session, class Report>
int compare(TDM& dm, const CompareOptions& o, QTextStream& out, QTextStream& err)
{
    Session session(&dm);
    session.onSchemaChosen = [&out](const QString& file, const QString& schema) {
        out << (schema.isEmpty() ? QStringLiteral("%1: validado apenas como XML bem formado, sem esquema").arg(file)
                                 : QStringLiteral("%1: validado pelo esquema %2").arg(file, schema))
            << Qt::endl;
    };
    // Nobody can locate a schema here: a file whose schema cannot be found
    // without asking is refused before its check, unless the check is left out.
    session.skipSchemaCheck = o.skipValidation;
    session.onlyKnownSchemas = !o.skipValidation;
    session.startEmpty();
    CommandChoices choices(!o.skipValidation, err);

    const QString files[2] = {o.file1, o.file2};
    // Both files are known from the start: the second one is checked and
    // read on a background task while the first is checked, read and merged.
    // Its messages still come when the second file's turn comes; a first
    // file rejected stops it.
    if (!o.skipValidation)
        session.checkAhead(files[1]);
    for (int i = 0; i < 2; ++i) {
        session.EdtArq1 = files[i];
        const InsertionOutcome outcome = session.insert(choices);
        for (const ComparisonMessages::Message& m : ComparisonMessages::ofInsertion(outcome, session))
            err << ConsoleDialogService::oneLine(ComparisonMessages::caption(), m.text) << Qt::endl;
        if (session.SITUACAO != WalkStatus::Reading || session.MES != FileSlot(i + 1)) {
            err << QStringLiteral("verixduo-compare: o arquivo %1 (%2) foi rejeitado.").arg(i + 1).arg(files[i])
                << Qt::endl;
            return CompareCommand::Failure;
        }
        if (!session.repeatedKeys[i].isEmpty())
            err << QStringLiteral("verixduo-compare: aviso: o arquivo %1 (%2) repete %3 chave(s); vale o último "
                                  "registro de cada: %4")
                       .arg(i + 1)
                       .arg(files[i])
                       .arg(session.repeatedKeys[i].size())
                       .arg(session.repeatedKeys[i].join(QStringLiteral("; ")))
                << Qt::endl;
    }
    const bool inconsistent = session.ERROR != 0;

    CompareOutputs::write(session, o, [&session](const QString& pdf) {
        Report report(session);
        report.writePdf(pdf);
    });
    return inconsistent ? CompareCommand::Inconsistencies : CompareCommand::NoInconsistency;
}

} // namespace

CompareCommand::CompareCommand(const CompareOptions& options, QTextStream& out, QTextStream& err)
    : options_(options)
    , out_(out)
    , err_(err)
{}

int CompareCommand::run()
{
    // An output that names an input, or a link that would send the writing
    // elsewhere, is refused before anything is read or written.
    if (const QString problem = OutputTargets::problem(options_); !problem.isEmpty()) {
        err_ << QStringLiteral("verixduo-compare: ") << problem << Qt::endl;
        err_.flush();
        return Failure;
    }
    if (!options_.programFolder.isEmpty())
        ProgramFolder::setOverride(options_.programFolder);

    // The comparison's own questions are answered by CommandChoices; what the
    // layers under it tell goes to standard error through this service.
    ConsoleDialogService console(err_);
    DialogServiceScope scope(console);

    int result = Failure;
    try {
        TDM dm;
        // The exception handler masks this data module's credentials and
        // mends its lost connection while the command runs.
        DataModuleConnection handlerConnection(dm);
        try {
            dm.openConnection();
        } catch (...) {
            err_ << QStringLiteral("Erro: Erro ao Efetuar a Conexao com a Base de Dados!") << Qt::endl;
            handleUncaughtException(std::current_exception());
            return Failure;
        }
        if (options_.kind == CompareOptions::Kind::Conferencia)
            result = ConferenciaRun::run(dm, options_, err_);
        else if (options_.kind == CompareOptions::Kind::Contabil)
            result = compare<ContabilSession, ContabilReport>(dm, options_, out_, err_);
        else
            result = compare<CorrenteSession, CorrenteReport>(dm, options_, out_, err_);
    } catch (...) {
        handleUncaughtException(std::current_exception());
        result = Failure;
    }
    out_.flush();
    err_.flush();
    return result;
}

} // namespace vx
