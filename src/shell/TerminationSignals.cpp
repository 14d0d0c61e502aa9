#include "shell/TerminationSignals.h"
#include "core/EndableWait.h"
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#ifndef _WIN32
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <thread>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace vx {

#ifndef _WIN32
namespace {

constexpr std::array<int, 3> kEndingSignals{SIGTERM, SIGINT, SIGHUP};
int g_pipe[2] = {-1, -1};
std::atomic<bool> g_pending{false};
constexpr int kKeepHandlersMs = 250;

extern "C" void onEndingSignal(int sig)
{
    if (g_pending.exchange(true) || EndableWait::underWay()) {
        // Asked twice (the main thread has not come round to the first one),
        // or during a wait that loses nothing when cut: ends at once.
        signal(sig, SIG_DFL);
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, sig);
        pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
        raise(sig);
        return;
    }
    const unsigned char byte = static_cast<unsigned char>(sig);
    const int saved = errno;
    [[maybe_unused]] ssize_t n = write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    if (g_pipe[0] >= 0 || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    fcntl(g_pipe[1], F_SETFL, O_NONBLOCK);
    notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    // The signals are taken by one thread of their own: the threads started
    // from here on (the embedded engine's among them) never see them, so
    // none of their waits is cut short by one.
    sigset_t ending;
    sigemptyset(&ending);
    for (int sig : kEndingSignals)
        sigaddset(&ending, sig);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    std::thread([ending] {
        for (;;) {
            int sig = 0;
            if (sigwait(&ending, &sig) == 0)
                onEndingSignal(sig);
        }
    }).detach();
    keepHandlers();
    // A library may take the signals over later (the embedded engine does on
    // its first statements): the handlers are put back at each pass.
    auto* keeper = new QTimer(this);
    connect(keeper, &QTimer::timeout, this, &TerminationSignals::keepHandlers);
    keeper->start(kKeepHandlersMs);
}

void TerminationSignals::keepHandlers()
{
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : kEndingSignals) {
        struct sigaction current {};
        if (sigaction(sig, nullptr, &current) != 0 || current.sa_handler != onEndingSignal)
            sigaction(sig, &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier_)
        return;
    for (int sig : kEndingSignals)
        signal(sig, SIG_DFL);
    delete notifier_;
    close(g_pipe[0]);
    close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
    g_pending = false;
}

void TerminationSignals::readSignal()
{
    unsigned char byte = 0;
    if (read(g_pipe[0], &byte, 1) != 1)
        return;
    received_ = byte;
    // Leaves every loop of the thread: a box waiting for an answer returns
    // as cancelled, the main loop ends at its next pass.
    QCoreApplication::exit(128 + received_);
}
#else
TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{}
TerminationSignals::~TerminationSignals() = default;
void TerminationSignals::readSignal() {}
void TerminationSignals::keepHandlers() {}
#endif

} // namespace vx
