#include "cli/CompareCommand.h"
#include "cli/CliWindow.h"
#include "cli/CompareOutputs.h"
#include "cli/OutputTargets.h"
#include "cli/ConferenciaRun.h"
#include "core/Errors.h"
#include "core/ProgramFolder.h"
#include "current/CorrenteReport.h"
#include "current/TFrmCorrenteMes.h"
#include "data/DataModuleConnection.h"
#include "data/TDM.h"
#include "dialogs/ScriptedDialogService.h"
#include "errors/TfrmAppException.h"
#include "ledger/ContabilReport.h"
#include "ledger/TFrmContabil.h"
#include "validation/SchemaCheck.h"
#include <memory>

namespace vx {

namespace {

// One line on standard error per message box: "Caption: text", with the
// message's line breaks written as spaces.
QString oneLine(const MessageBoxRequest& r)
{
    QString text = r.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return r.caption + QStringLiteral(": ") + text;
}

template <class Window, class Report>
int compare(TDM& dm, const CompareOptions& o, QTextStream& out, QTextStream& err)
{
    CliWindow<Window> window(&dm);
    window.onSchemaChosen = [&out](const QString& file, const QString& schema) {
        out << (schema.isEmpty() ? QStringLiteral("%1: validado apenas como XML bem formado, sem esquema").arg(file)
                                 : QStringLiteral("%1: validado pelo esquema %2").arg(file, schema))
            << Qt::endl;
    };
    window.skipValidation = o.skipValidation;
    window.startEmpty();

    const QString files[2] = {o.file1, o.file2};
    // Both files are known from the start: the second one is checked and
    // read on a background task while the first is checked, read and merged.
    // Its messages still come when the second file's turn comes; a first
    // file rejected stops it.
    if (!o.skipValidation)
        window.checkAhead(files[1]);
    for (int i = 0; i < 2; ++i) {
        window.insertFile(files[i]);
        if (!window.accepted(i + 1)) {
            err << QStringLiteral("verixduo-compare: o arquivo %1 (%2) foi rejeitado.").arg(i + 1).arg(files[i])
                << Qt::endl;
            return CompareCommand::Failure;
        }
        if (!window.repeatedKeys[i].isEmpty())
            err << QStringLiteral("verixduo-compare: aviso: o arquivo %1 (%2) repete %3 chave(s); vale o último "
                                  "registro de cada: %4")
                       .arg(i + 1)
                       .arg(files[i])
                       .arg(window.repeatedKeys[i].size())
                       .arg(window.repeatedKeys[i].join(QStringLiteral("; ")))
                << Qt::endl;
    }
    const bool inconsistent = window.ERROR != 0;

    CompareOutputs::write(window, o, [&window](const QString& pdf) {
        Report report(window);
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

    ScriptedDialogService service;
    service.onMessage = [this](const MessageBoxRequest& r) { err_ << oneLine(r) << Qt::endl; };
    // The only question the comparison asks of the command line is whether to
    // validate a current-account file; every other question keeps its default.
    const MsgAnswer validate = options_.skipValidation ? MsgAnswer::No : MsgAnswer::Yes;
    if (options_.kind == CompareOptions::Kind::Corrente) {
        service.queueAnswer(validate);
        service.queueAnswer(validate);
    }
    // The check of a ledger file against its current accounts asks once, for the current-account file.
    if (options_.kind == CompareOptions::Kind::Conferencia)
        service.queueAnswer(validate);
    DialogServiceScope scope(service);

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
            result = compare<TFrmContabil, ContabilReport>(dm, options_, out_, err_);
        else
            result = compare<TFrmCorrenteMes, CorrenteReport>(dm, options_, out_, err_);
    } catch (...) {
        handleUncaughtException(std::current_exception());
        result = Failure;
    }
    out_.flush();
    err_.flush();
    return result;
}

} // namespace vx
