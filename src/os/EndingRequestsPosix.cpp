#include "os/EndingRequests.h"

#include <array>
#include <atomic>
#include <csignal>
#include <ctime>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace vx::os {

namespace {

constexpr std::array<int, 3> kEndingSignals{SIGTERM, SIGINT, SIGHUP};
// How often the requests' thread puts the handlers back (see keepHandlers).
constexpr long kKeepHandlersNs = 250L * 1000 * 1000;

std::mutex g_mutex;
EndingRequests::Handler g_handler;
pthread_t g_thread;
std::atomic<bool> g_running{false};
std::atomic<bool> g_ending{false}; // endAtOnce under way: the handlers stay as it set them

sigset_t endingSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kEndingSignals)
        sigaddset(&set, sig);
    return set;
}

// Runs only in a thread that lets the signal through (a library's own, which
// unblocked it): the signal is handed on to the requests' thread, which has
// it blocked and is waiting for it. pthread_kill may be called here.
extern "C" void onEndingSignal(int sig)
{
    if (g_running.load())
        pthread_kill(g_thread, sig);
}

// A library may take the signals over (the embedded database engine does on
// its first statements); a signal whose action is "ignore" would be lost
// even while blocked. The program's action is put back.
void keepHandlers()
{
    if (g_ending.load())
        return;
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

void takeRequests(sigset_t set)
{
    const timespec pass{0, kKeepHandlersNs};
    for (;;) {
        const int sig = sigtimedwait(&set, nullptr, &pass);
        if (sig > 0) {
            // Under the lock: a handler being replaced is not running.
            std::lock_guard<std::mutex> lock(g_mutex);
            const EndingRequest request{128 + sig, sig};
            if (g_handler)
                g_handler(request);
            else
                EndingRequests::endAtOnce(request);
        }
        keepHandlers();
    }
}

} // namespace

bool EndingRequests::start(Handler handler)
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_handler = std::move(handler);
    }
    if (g_running.load())
        return true;
    const sigset_t set = endingSet();
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &set, &previous);
    try {
        std::thread thread(takeRequests, set);
        g_thread = thread.native_handle();
        g_running = true;
        thread.detach();
    } catch (...) {
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        return false;
    }
    keepHandlers();
    return true;
}

void EndingRequests::endAtOnce(const EndingRequest& request)
{
    const int sig = request.cause;
    g_ending = true;
    signal(sig, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, sig);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    raise(sig);
    _exit(request.exitStatus);
}

void EndingRequests::finished() {}

void EndingRequests::keepRunningWhenOutputCloses()
{
    signal(SIGPIPE, SIG_IGN);
}

} // namespace vx::os
