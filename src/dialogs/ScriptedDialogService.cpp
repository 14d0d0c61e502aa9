/*
 * Plays the user from queued answers and keeps a log of what was asked. A question, file, folder
 * or save dialog takes the front entry of its own queue, so a script must be queued in the order
 * the dialogs of that kind will run. The wait-dialog methods form a small state machine: show,
 * offer cancel, report progress, close. Cancelling is armed separately and fires once.
 */
#include "dialogs/ScriptedDialogService.h"

namespace vx {

MsgAnswer ScriptedDialogService::message(const MessageBoxRequest& request)
{
    // An Ok-only box has one possible answer, so it never uses up a queued one: with one answer
    // queued, an Ok box followed by a question leaves that answer for the question.
    MsgAnswer answer = request.buttons == MsgButtons::Ok ? MsgAnswer::Ok : request.defaultAnswer;
    if (request.buttons != MsgButtons::Ok && !answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    // The hook runs before the box is recorded, so inside it the messages list does not yet hold
    // this box.
    if (onMessage)
        onMessage(request);
    messages.push_back({request, answer});
    return answer;
}

std::optional<QString> ScriptedDialogService::openFile(const QString& filter, const QString&)
{
    // Logged before the queue is looked at, so a cancelled dialog is recorded too.
    fileDialogFilters.push_back(filter);
    if (files_.empty())
        return std::nullopt;
    auto f = files_.front();
    files_.pop_front();
    return f;
}

std::optional<QString> ScriptedDialogService::selectFolder()
{
    ++folderDialogs;
    if (folders_.empty())
        return std::nullopt;
    auto f = folders_.front();
    folders_.pop_front();
    return f;
}

std::optional<QString> ScriptedDialogService::saveFile(const QString& filter, const QString& suggestedName,
                                                       QString* chosenFilter)
{
    saveDialogSuggestions.push_back(suggestedName);
    if (saveFiles_.empty())
        return std::nullopt;
    SaveAnswer a = saveFiles_.front();
    saveFiles_.pop_front();
    // Written even when the queued file is nullopt, but left untouched when the queue was empty.
    // With no queued type, "A (*.a);;B (*.b)" gives "A (*.a)".
    if (chosenFilter)
        *chosenFilter = a.filter.isEmpty() ? filter.section(QStringLiteral(";;"), 0, 0) : a.filter;
    return a.file;
}

void ScriptedDialogService::waitShow(const QString& caption)
{
    waitVisible_ = true;
    waitCaptions.push_back(caption);
}

void ScriptedDialogService::waitCaption(const QString& caption)
{
    waitCaptions.push_back(caption);
}

void ScriptedDialogService::waitProgress(qint64, qint64, const QString&)
{
    // Reports made before cancel is offered do not count towards the limit.
    if (!cancelOffered_ || cancelAfter_ < 0)
        return;
    if (++cancelReports_ >= cancelAfter_) {
        cancelRequested_ = true;
        // Disarms, so one scripted cancel stops one step: with a limit of 3, the third report
        // requests it and later steps run through.
        cancelAfter_ = -1;
    }
}

void ScriptedDialogService::waitOfferCancel()
{
    if (!waitVisible_)
        return;
    ++cancelOffers;
    cancelOffered_ = true;
    cancelReports_ = 0;
    // Each offer starts afresh: an earlier request is dropped unless the limit is 0, which cancels
    // without waiting for a report.
    cancelRequested_ = cancelAfter_ == 0;
    if (cancelRequested_)
        cancelAfter_ = -1;
}

void ScriptedDialogService::waitClose()
{
    // An armed cancel that has not fired survives closing and applies to the next step that offers
    // it.
    waitVisible_ = false;
    cancelOffered_ = false;
    cancelRequested_ = false;
}

QStringList ScriptedDialogService::messageTexts() const
{
    QStringList out;
    for (const auto& m : messages)
        out.push_back(m.request.text);
    return out;
}

void ScriptedDialogService::clear()
{
    // Resets the logs, queues and flags; the onMessage hook stays installed.
    messages.clear();
    fileDialogFilters.clear();
    folderDialogs = 0;
    saveDialogSuggestions.clear();
    waitCaptions.clear();
    openedUrls.clear();
    answers_.clear();
    files_.clear();
    folders_.clear();
    saveFiles_.clear();
    endRequested_ = false;
    waitVisible_ = false;
    processed_ = 0;
    cancelAfter_ = -1;
    cancelOffered_ = false;
    cancelReports_ = 0;
    cancelRequested_ = false;
    cancelOffers = 0;
}

} // namespace vx
