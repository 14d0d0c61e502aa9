#include "dialogs/LongStep.h"
#include "core/BackgroundTask.h"
#include "core/Errors.h"
#include "dialogs/DialogService.h"

namespace vx {

namespace {
constexpr int kReportEveryMs = 40;
} // namespace

LongStep::LongStep(StepChannel& channel)
    : channel_(channel)
{}

void LongStep::run(const Options& options, const Body& body)
{
    DialogService& service = dialogs();
    StepChannel channel(service.stepHandover());
    LongStep step(channel);
    if (options.cancellable)
        service.waitOfferCancel();
    // A "Cancelar" pressed (or an end asked for) before the step starts is
    // there at the body's first look.
    if (service.waitCancelRequested() || service.applicationEndRequested())
        channel.requestCancel();
    std::exception_ptr failure;
    {
        BackgroundTask task(
            options.task, [&step, &body] { body(step); },
            [&channel](std::exception_ptr) { channel.end(); });
        service.waitForStep(channel);
        failure = task.wait();
    }
    if (failure)
        std::rethrow_exception(failure);
}

void LongStep::caption(const QString& text)
{
    channel_.caption(text);
}

void LongStep::progress(long long done, long long total, const QString& text)
{
    channel_.progress(done, total, text);
}

std::function<void(long long, long long)> LongStep::progressOf(const QString& action, WaitProgress::Unit unit)
{
    auto sink = [this](long long done, long long total, const QString& text) { channel_.progress(done, total, text); };
    // Twenty-five reports a second: the wait dialog, free to paint while the
    // step runs, shows each one, so that it changes at least every tenth of
    // a second.
    progresses_.push_back(std::make_unique<WaitProgress>(action, kReportEveryMs, 1, unit, sink));
    WaitProgress* progress = progresses_.back().get();
    return [this, progress](long long done, long long total) {
        stopIfCancelled();
        (*progress)(done, total);
    };
}

bool LongStep::cancelRequested() const
{
    return channel_.cancelRequested();
}

void LongStep::stopIfCancelled() const
{
    if (channel_.cancelRequested())
        throw OperationCancelled();
}

} // namespace vx
