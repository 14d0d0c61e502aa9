#pragma once
// What passes between a long step running on a worker thread and the thread
// that waits for it (the user-interface thread, or the command line's): the
// step's reports (wait caption, progress) one way, the user's "Cancelar" the
// other, and the news that the step has ended.
//
// Two ways of handing the reports over:
// - as they come (`Handover::Latest`): the worker never waits; the waiting
//   thread takes the newest caption and progress when it next looks, which
//   is what a wait dialog on screen needs;
// - one by one (`Handover::EachInTurn`): the worker waits until the waiting
//   thread has taken each report, so that a scripted "Cancelar" after N
//   reports is seen by the step at its next look, as a user's would be.
#include <QString>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

namespace vx {

class StepChannel {
public:
    enum class Handover { Latest, EachInTurn };
    struct Report {
        std::optional<QString> caption;
        bool hasProgress = false;
        long long done = 0;
        long long total = 0;
        QString text;
    };

    explicit StepChannel(Handover handover);
    StepChannel(const StepChannel&) = delete;
    StepChannel& operator=(const StepChannel&) = delete;

    // --- the worker's side ----------------------------------------------------
    void caption(const QString& text);
    void progress(long long done, long long total, const QString& text);
    bool cancelRequested() const;
    // The step has ended (however it ended). Called once, last.
    void end();

    // --- the waiting side -----------------------------------------------------
    // Hands `take` what the worker reported since the last call; false when
    // there was nothing. With EachInTurn, blocks until there is a report or
    // the step has ended.
    bool takeReports(const std::function<void(const Report&)>& take);
    void requestCancel();
    bool ended() const;
    // `wake` runs when the step ends (at once when it has ended already), on
    // the worker's thread, to wake a waiting event loop; it must only post.
    // Set back to nothing before what it wakes goes away: from then on it is
    // not running and will not run.
    void whenEnded(std::function<void()> wake);

private:
    void post(Report report);

    const Handover handover_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Report> pending_;
    bool cancel_ = false;
    bool ended_ = false;
    std::function<void()> wake_;
};

} // namespace vx
