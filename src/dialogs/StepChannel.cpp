#include "dialogs/StepChannel.h"

namespace vx {

StepChannel::StepChannel(Handover handover)
    : handover_(handover)
{}

void StepChannel::caption(const QString& text)
{
    Report report;
    report.caption = text;
    post(std::move(report));
}

void StepChannel::progress(long long done, long long total, const QString& text)
{
    Report report;
    report.hasProgress = true;
    report.done = done;
    report.total = total;
    report.text = text;
    post(std::move(report));
}

void StepChannel::post(Report report)
{
    std::unique_lock lock(mutex_);
    if (handover_ == Handover::EachInTurn) {
        changed_.wait(lock, [this] { return !pending_ || ended_; });
        pending_ = std::move(report);
        changed_.notify_all();
        // Back to the step once the waiting side has taken it.
        changed_.wait(lock, [this] { return !pending_; });
        return;
    }
    if (!pending_) {
        pending_ = std::move(report);
        return;
    }
    // The newest of each kind wins; a caption and a progress travel together.
    if (report.caption)
        pending_->caption = std::move(report.caption);
    if (report.hasProgress) {
        pending_->hasProgress = true;
        pending_->done = report.done;
        pending_->total = report.total;
        pending_->text = std::move(report.text);
    }
}

bool StepChannel::cancelRequested() const
{
    std::lock_guard lock(mutex_);
    return cancel_;
}

void StepChannel::end()
{
    std::lock_guard lock(mutex_);
    ended_ = true;
    changed_.notify_all();
    // Under the lock, so that whenEnded({}) waits for it to be done.
    if (wake_)
        wake_();
}

void StepChannel::whenEnded(std::function<void()> wake)
{
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
    if (ended_ && wake_)
        wake_();
}

bool StepChannel::takeReports(const std::function<void(const Report&)>& take)
{
    std::unique_lock lock(mutex_);
    if (handover_ == Handover::EachInTurn)
        changed_.wait(lock, [this] { return pending_ || ended_; });
    if (!pending_)
        return false;
    Report report = std::move(*pending_);
    if (handover_ == Handover::Latest) {
        pending_.reset();
        lock.unlock();
        take(report);
        return true;
    }
    // The worker goes on only once the report has been taken in: a cancel
    // asked for while taking it is there at the step's next look.
    lock.unlock();
    take(report);
    lock.lock();
    pending_.reset();
    changed_.notify_all();
    return true;
}

void StepChannel::requestCancel()
{
    std::lock_guard lock(mutex_);
    cancel_ = true;
}

bool StepChannel::ended() const
{
    std::lock_guard lock(mutex_);
    return ended_;
}

} // namespace vx
