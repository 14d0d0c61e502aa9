#pragma once
// The one way a long step of the program (inserting a file, reloading a saved
// analysis, printing, exporting) runs off the thread that asked for it. The
// step's body runs on a worker (core/BackgroundTask); the asking thread
// waits through the dialog service: on screen in an event loop, with the
// wait dialog painted, its progress live and "Cancelar" working; without a
// screen it takes the step's reports in turn. When the body has returned,
// run() returns; what the body raised is raised again on the asking thread,
// OperationCancelled when the user cancelled and the body stopped.
//
// The body may not show anything nor ask anything (the dialog service is the
// asking thread's), nor use the database connection (it belongs to the
// thread that opened it); it reports through the step, and looks at
// stopIfCancelled() where stopping leaves nothing half done. Whatever it
// changes is left alone by the asking thread until run() returns.
#include "dialogs/StepChannel.h"
#include "dialogs/WaitProgress.h"
#include <QString>
#include <functional>
#include <memory>
#include <string>

namespace vx {

class LongStep {
public:
    struct Options {
        // What the step does, as it follows "Memória insuficiente para "
        // ("ler o arquivo XML").
        std::string task;
        // The wait dialog offers "Cancelar" while the step runs.
        bool cancellable = true;
    };
    using Body = std::function<void(LongStep& step)>;

    static void run(const Options& options, const Body& body);

    // --- for the body, on the worker -------------------------------------------
    void caption(const QString& text);
    void progress(long long done, long long total, const QString& text);
    // A progress callback of the readers' kind (bytes, or rows, of a total),
    // reporting twenty-five times a second as "<action>: ..." (see WaitProgress),
    // that also stops the step when the user cancelled. Lives as long as
    // the step.
    std::function<void(long long, long long)> progressOf(const QString& action,
                                                         WaitProgress::Unit unit = WaitProgress::Unit::Bytes);
    bool cancelRequested() const;
    // Raises OperationCancelled when the user cancelled.
    void stopIfCancelled() const;

private:
    explicit LongStep(StepChannel& channel);
    StepChannel& channel_;
    std::vector<std::unique_ptr<WaitProgress>> progresses_;
};

} // namespace vx
