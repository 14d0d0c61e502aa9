/*
 * Runs the steps of a comparison from the window's commands and shows their outcomes as message
 * boxes. Control goes both ways: a handler calls the session, passing the window itself as the one
 * to ask, and the overrides below answer questions or tell a refusal while that step is still
 * under way. What the step returns is then turned into the remaining messages.
 */
#include "comparison/ComparisonWindow.h"
#include "comparison/ComparisonMessages.h"
#include "dialogs/DialogService.h"

namespace vx {

namespace {
// Anything but Yes counts as no, so a question left without a clear answer approves nothing.
bool askedYes(const QString& question)
{
    return askYesNo(question, ComparisonMessages::caption()) == MsgAnswer::Yes;
}
} // namespace

ComparisonWindow::ComparisonWindow() = default;
ComparisonWindow::~ComparisonWindow() = default;

void ComparisonWindow::tell(const ComparisonMessages::Message& m)
{
    MessageBoxRequest r;
    r.text = m.text;
    r.caption = ComparisonMessages::caption();
    r.icon = m.warning ? MsgIcon::Warning : MsgIcon::Information;
    r.systemModal = m.systemModal;
    r.details = m.details;
    dialogs().message(r);
}

void ComparisonWindow::FormShow()
{
    // No message means there is nothing to tell, and no box appears.
    if (const std::optional<ComparisonMessages::Message> m = ComparisonMessages::ofReload(reopen()))
        tell(*m);
}

void ComparisonWindow::insertFile(const QString& path)
{
    EdtArq1 = path;
    // The view is told of the new path before the insertion starts. BtnOkClick is virtual, so a
    // window with its own handler runs that one on the same path.
    notifyControls();
    BtnOkClick();
}

void ComparisonWindow::insertFileInBox()
{
    InsertionOutcome outcome = insert(*this);
    // A refusal by the reading and a third file's clearing were told as they
    // happened, in the file's order.
    outcome.clearedForThirdFile = false;
    // Rejected is skipped because fileRefused() has already shown its box; telling it here would
    // show it twice.
    if (outcome.kind != InsertionOutcome::Kind::Rejected)
        for (const ComparisonMessages::Message& m : ComparisonMessages::ofInsertion(outcome, *this))
            tell(m);
    // Comes after the messages, so that the focus ends in the file box.
    if (outcome.kind == InsertionOutcome::Kind::NoFile)
        focusFileBox();
}

void ComparisonWindow::fileRefused(const ReadingRefusal& refusal)
{
    // The session's own handling must be called by hand, since this override replaces it.
    ComparisonSession::fileRefused(refusal);
    tell({ComparisonMessages::ofRefusal(refusal), true});
}

void ComparisonWindow::thirdFileCleared()
{
    tell(ComparisonMessages::cleared());
}

void ComparisonWindow::analyse()
{
    tell(ComparisonMessages::ofAnalysis(analyseRows()));
}

bool ComparisonWindow::save()
{
    const SaveOutcome outcome = saveAnalysis(*this);
    if (const std::optional<ComparisonMessages::Message> m = ComparisonMessages::ofSave(outcome))
        tell(*m);
    // confirmClose() relies on this value to decide whether the window may close.
    return outcome.saved();
}

bool ComparisonWindow::confirmClose()
{
    if (!modified)
        return true;
    MessageBoxRequest question;
    question.text = QStringLiteral("Deseja salvar a análise antes de fechar?");
    question.caption = ComparisonMessages::caption();
    question.buttons = MsgButtons::YesNoCancel;
    question.defaultAnswer = MsgAnswer::Yes;
    switch (dialogs().message(question)) {
    // Yes alone does not close the window: when save() finds nothing to save it returns false and
    // the window stays open.
    case MsgAnswer::Yes: return save();
    case MsgAnswer::No: return true;
    // Cancel, like any other answer, keeps the window open.
    default: return false;
    }
}

void ComparisonWindow::clear()
{
    if (!askedYes(clearQuestion()))
        return;
    clearAnalysis();
    tell(ComparisonMessages::cleared());
}

void ComparisonWindow::print()
{
    if (CdsCompara.recordCount() == 0) {
        showMessage(QStringLiteral("Não há informações para Imprimir!!!"), ComparisonMessages::caption(),
                    MsgIcon::Warning);
        return;
    }
    // Without a hook set by the view, printing does nothing, even with rows.
    if (runReport)
        runReport();
}

void ComparisonWindow::browseFile()
{
    // A cancelled dialog leaves the box as it was, with what the user typed.
    auto chosen = dialogs().openFile(QStringLiteral("XML|*.XML"), OPFileFileName);
    if (!chosen)
        return;
    // Kept as the name the next dialog starts from. Choosing a file just fills the box; it is not
    // inserted here.
    OPFileFileName = *chosen;
    EdtArq1 = OPFileFileName;
    notifyControls();
}

bool ComparisonWindow::startNewComparison()
{
    return askedYes(ComparisonMessages::newComparisonQuestion());
}

bool ComparisonWindow::validateFile()
{
    return schemaQuestions_.validateFile();
}

std::optional<QString> ComparisonWindow::locateSchema(const QString& missing)
{
    return schemaQuestions_.locateSchema(missing);
}

void ComparisonWindow::collectionFailed(const QString& failure, bool componentMissing)
{
    schemaQuestions_.collectionFailed(failure, componentMissing);
}

bool ComparisonWindow::mergeDespiteMismatch(const QString& question)
{
    return askedYes(question);
}

bool ComparisonWindow::clearForThirdFile()
{
    // Asks the same question as clear(), but deletes nothing itself: the caller gets the answer.
    return askedYes(clearQuestion());
}

bool ComparisonWindow::replaceSavedAnalysis(bool notRead)
{
    return askedYes(ComparisonMessages::replaceQuestion(notRead));
}

} // namespace vx
