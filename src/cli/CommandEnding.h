#pragma once
// How the command line ends when asked to from outside (os/EndingRequests:
// SIGTERM, SIGINT, SIGHUP; on Windows Ctrl+C, Ctrl+Break, the console closed,
// the session's end): at once, as the request's default does, unless an
// output is being written; then as soon as that output is complete, so that
// no output is left half-written and no temporary file of it behind. A
// second request while one waits ends the program at once.
namespace vx {

class CommandEnding {
public:
    // First thing in main, before any other thread is started.
    static void start();

    // While one lives, a request to end waits for its end.
    class OutputBeingWritten {
    public:
        OutputBeingWritten();
        ~OutputBeingWritten();
        OutputBeingWritten(const OutputBeingWritten&) = delete;
        OutputBeingWritten& operator=(const OutputBeingWritten&) = delete;
    };
};

} // namespace vx
