#pragma once
// Requests from outside to end the program: SIGTERM, SIGINT and SIGHUP on
// POSIX systems (a logout, Ctrl+C in a terminal, a service manager); on
// Windows the end of the session (logoff, shutdown: WM_QUERYENDSESSION and
// WM_ENDSESSION, taken by a hidden top-level window on a thread of its own)
// and the console's Ctrl+C, Ctrl+Break and closing (SetConsoleCtrlHandler).
//
// Each request reaches the program's handler on the requests' own thread,
// never inside a signal handler, so the handler may lock, allocate and post
// work to another thread. The program decides what follows: end at once
// (endAtOnce), or have its main thread end and then say so (finished): on
// Windows a request at the end of the session or at the console's closing
// keeps the process alive until then, since the system ends the process as
// soon as its answer returns.
#include <functional>

namespace vx::os {

struct EndingRequest {
    // The status the program ends with: 128 + the signal's number, as a
    // shell reports a signal's end. On Windows the POSIX numbers of the
    // like requests: Ctrl+C and Ctrl+Break 130 (SIGINT), the console closed
    // 129 (SIGHUP), the session's end 143 (SIGTERM).
    int exitStatus = 0;
    // The system's own name of the request: the signal, or on Windows the
    // console event (CTRL_C_EVENT, ...) or -1 for the session's end.
    int cause = 0;
};

class EndingRequests {
public:
    using Handler = std::function<void(const EndingRequest&)>;

    // Starts taking the requests; `handler` runs on the requests' thread for
    // each one. Called first thing in main, before any other thread is
    // started: on POSIX systems the signals are blocked in the calling
    // thread, and so in every thread started after it, and taken by one
    // thread alone, so that no other thread's wait is cut short by them.
    // A later call replaces the handler (once a handler running meanwhile
    // has returned); an empty handler ends the process at each request.
    // False when the thread could not be had: the system's defaults stay.
    static bool start(Handler handler);

    // Ends the process now, as the request's default would (on POSIX the
    // signal's own end, so that the parent sees it).
    [[noreturn]] static void endAtOnce(const EndingRequest& request);

    // The program has ended what it had to end: a request waiting for it
    // (Windows: the session's end, the console closed) lets the system end
    // the process. Harmless without such a request.
    static void finished();

    // A reader of standard output or error that went away (`| head -n1`)
    // does not end the program: writing to it fails instead (SIGPIPE is
    // ignored). Windows has no such signal.
    static void keepRunningWhenOutputCloses();
};

} // namespace vx::os
