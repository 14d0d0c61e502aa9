#include "dialogs/DialogService.h"
#include "dialogs/ScriptedDialogService.h"
#include <QRegularExpression>

namespace vx {

namespace {
ScriptedDialogService& fallback()
{
    static ScriptedDialogService s;
    return s;
}
DialogService* g_service = nullptr;
} // namespace

DialogService& dialogs()
{
    return g_service ? *g_service : fallback();
}

void installDialogService(DialogService* service)
{
    g_service = service;
}

void showMessage(const QString& text, const QString& caption, MsgIcon icon)
{
    MessageBoxRequest r;
    r.text = text;
    r.caption = caption;
    r.icon = icon;
    dialogs().message(r);
}

MsgAnswer askYesNo(const QString& text, const QString& caption, MsgIcon icon)
{
    MessageBoxRequest r;
    r.text = text;
    r.caption = caption;
    r.icon = icon;
    r.buttons = MsgButtons::YesNo;
    r.defaultAnswer = MsgAnswer::No;
    return dialogs().message(r);
}

QString filterSuffix(const QString& nameFilter)
{
    // The first pattern counts: "(*.xlsx *.csv)" gives "xlsx". "*.*" gives an empty text.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    return pattern.match(nameFilter).captured(1);
}

QString displayText(const QString& text)
{
    QString t = text;
    // Pairs go first; otherwise "\r\n" would become two line breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}


void DialogService::takeStepReport(StepChannel& step, const StepChannel::Report& report)
{
    if (report.caption)
        waitCaption(*report.caption);
    if (report.hasProgress)
        waitProgress(report.done, report.total, report.text);
    if (waitCancelRequested() || applicationEndRequested())
        step.requestCancel();
}

void DialogService::waitForStep(StepChannel& step)
{
    if (waitCancelRequested() || applicationEndRequested())
        step.requestCancel();
    // Returns false only once the step has ended with nothing left to take.
    while (step.takeReports([this, &step](const StepChannel::Report& r) { takeStepReport(step, r); })) {
    }
}

} // namespace vx
