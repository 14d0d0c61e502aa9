#include "shell/TerminationSignals.h"
#include <QCoreApplication>
#include <QSocketNotifier>
#ifndef _WIN32
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace vx {

#ifndef _WIN32
namespace {

constexpr std::array<int, 3> kEndingSignals{SIGTERM, SIGINT, SIGHUP};
int g_pipe[2] = {-1, -1};
std::atomic<bool> g_pending{false};

extern "C" void onEndingSignal(int sig)
{
    if (g_pending.exchange(true)) {
        // Asked twice: the main thread has not come round to the first one.
        signal(sig, SIG_DFL);
        raise(sig);
        return;
    }
    const unsigned char byte = static_cast<unsigned char>(sig);
    const int saved = errno;
    [[maybe_unused]] ssize_t n = write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (g_pipe[0] >= 0 || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    fcntl(g_pipe[1], F_SETFL, O_NONBLOCK);
    notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : kEndingSignals)
        sigaction(sig, &action, nullptr);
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
TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {}
TerminationSignals::~TerminationSignals() = default;
void TerminationSignals::readSignal() {}
#endif

} // namespace vx
