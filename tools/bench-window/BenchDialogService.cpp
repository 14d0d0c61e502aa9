/*
 * Wraps the Qt dialog service so that a run needs nobody at the screen: each override adds its own
 * step and leaves the showing to the base class. A message goes to the base first and then to the
 * hook, while a wait caption is told before the base acts on it.
 */
#include "BenchDialogService.h"
#include <QMessageBox>
#include <cstdio>
#include <utility>

namespace vx {

BenchDialogService::BenchDialogService(bool validate,
                                       std::function<void(const MessageBoxRequest&, MsgAnswer)> onMessage)
    : validate_(validate)
    , onMessage_(std::move(onMessage))
{
    setUnattended([](QMessageBox&) {});
}

MsgAnswer BenchDialogService::message(const MessageBoxRequest& request)
{
    MsgAnswer answer = QtDialogService::message(request); // shown, answered with its default
    if (validate_ && request.buttons == MsgButtons::YesNo
        && request.text.startsWith(QStringLiteral("Deseja efetuar a validação do arquivo?")))
        answer = MsgAnswer::Yes;
    // Called last, so the hook gets the answer the caller will receive, after the change to Yes
    // above.
    if (onMessage_)
        onMessage_(request, answer);
    return answer;
}

void BenchDialogService::waitShow(const QString& caption)
{
    tellCaption(caption);
    QtDialogService::waitShow(caption);
}

void BenchDialogService::waitCaption(const QString& caption)
{
    tellCaption(caption);
    QtDialogService::waitCaption(caption);
}

void BenchDialogService::waitClose()
{
    tellCaption(QStringLiteral("(aguarde fechado)"));
    QtDialogService::waitClose();
}

void BenchDialogService::tellCaptionsFromNow()
{
    captionClock_.start();
}

void BenchDialogService::tellCaption(const QString& caption)
{
    // Invalid until tellCaptionsFromNow() starts the clock, so earlier captions are not told.
    if (captionClock_.isValid())
        std::fprintf(stderr, "etapa: %s s %s\n",
                     // C-locale digits whatever the process locale
                     QString::number(captionClock_.nsecsElapsed() / 1e9, 'f', 3).toUtf8().constData(),
                     caption.toUtf8().constData());
}

} // namespace vx
