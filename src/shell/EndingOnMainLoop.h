#pragma once
// How the desktop program ends when asked to from outside (os/EndingRequests:
// SIGTERM, SIGINT, SIGHUP; on Windows the session's end and the console's
// Ctrl+C, Ctrl+Break and closing). The request is only noted on the
// requests' thread and handed to the main thread as a queued call: at its
// next pass through the event loop the main thread closes any box that waits
// for an answer (as if cancelled) and leaves the loop, so the program ends as
// it does when the user ends it, without saving the windows' state (as when
// a window is closed). A running step finishes first, so no file is left
// half-written. A second request while the first is pending, or a request
// during a wait marked EndableWait (the connection to a database server that
// does not answer), ends the process at once, as the request's default does.
#include <QObject>
#include <atomic>

namespace vx {

class EndingOnMainLoop : public QObject {
    Q_OBJECT
public:
    // Made right after the application object, before any other thread.
    explicit EndingOnMainLoop(QObject* parent = nullptr);
    // The main loop has finished ending: a request that keeps the process
    // alive for it (Windows) lets it go.
    ~EndingOnMainLoop() override;

    // The exit status a request asked for (128 + the signal's number, or its
    // Windows like), 0 when none came; the program's exit status then.
    int requested() const { return requested_.load(); }

private:
    std::atomic<int> requested_{0};
};

} // namespace vx
