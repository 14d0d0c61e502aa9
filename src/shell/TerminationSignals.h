#pragma once
// How the desktop program ends on SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C
// in a terminal, a service manager): a thread of its own takes the signals
// (the threads started after it, the database engine's among them, never see
// them, so no wait of theirs is cut short) and only notes the signal; the
// main thread, at its next pass through the event loop, closes any box that
// waits for an answer (as if cancelled) and leaves the loop, so the program
// ends as it does when the user ends it, without saving the windows' state
// (as when a window is closed). A running step finishes first, so no file is
// left half-written. A second signal while the first is pending, or a signal
// during a wait marked EndableWait (the connection to a database server that
// does not answer), ends the process at once, as the signal's default does.
#include <QObject>

class QSocketNotifier;

namespace vx {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // The signal that ended the loop (0 when none did); the program's exit
    // status is then 128 + that number, as a shell reports a signal's end.
    int received() const { return received_; }

private:
    void readSignal();
    void keepHandlers();

    QSocketNotifier* notifier_ = nullptr;
    int received_ = 0;
};

} // namespace vx
