#include "os/EndingRequests.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <windows.h>

namespace vx::os {

namespace {

constexpr int kSessionEnd = -1;
constexpr int kInterruptStatus = 128 + 2;  // SIGINT
constexpr int kHangUpStatus = 128 + 1;     // SIGHUP
constexpr int kTerminateStatus = 128 + 15; // SIGTERM

std::mutex g_mutex;
EndingRequests::Handler g_handler;
std::atomic<bool> g_running{false};
// Set once the program has ended what it had to (finished()).
HANDLE g_finished = nullptr;

void hand(const EndingRequest& request)
{
    // Under the lock: a handler being replaced is not running.
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_handler)
        g_handler(request);
    else
        EndingRequests::endAtOnce(request);
}

// The system ends the process as soon as the answer to the session's end or
// to the console's closing returns: the answer waits until the program has
// finished ending, still taking the messages other threads send to this
// one's window meanwhile.
void waitUntilFinished()
{
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjects(1, &g_finished, FALSE, INFINITE, QS_SENDMESSAGE);
        if (woken != WAIT_OBJECT_0 + 1)
            return;
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

LRESULT CALLBACK sessionWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QUERYENDSESSION: return TRUE; // the session may end; the program ends with it
    case WM_ENDSESSION:
        if (wParam) {
            hand({kTerminateStatus, kSessionEnd});
            waitUntilFinished();
        }
        return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

BOOL WINAPI onConsoleEvent(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: hand({kInterruptStatus, int(event)}); return TRUE;
    case CTRL_CLOSE_EVENT:
        hand({kHangUpStatus, int(event)});
        waitUntilFinished();
        return TRUE;
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        hand({kTerminateStatus, int(event)});
        waitUntilFinished();
        return TRUE;
    default: return FALSE;
    }
}

// A top-level window (hidden; a message-only window is not told of the
// session's end) and its message loop, for the whole run. `ready` is set
// once the window is made (or could not be).
void takeSessionEnd(HANDLE ready)
{
    const wchar_t* className = L"VerixanEndingRequests";
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = sessionWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, className, L"Verixan", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    SetEvent(ready);
    if (!window)
        return;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace

bool EndingRequests::start(Handler handler)
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_handler = std::move(handler);
    }
    if (g_running.exchange(true))
        return true;
    g_finished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!g_finished) {
        g_running = false;
        return false;
    }
    // Only a program with a console receives its events; without one this
    // does nothing.
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
    // The window is made before anything else runs: a process that ends
    // while another thread is still inside the window system's set-up (the
    // first window of the process loads and starts the display driver) may
    // crash or hang in the system's clean-up at its exit, after its work is
    // done.
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!ready)
        return false;
    try {
        std::thread(takeSessionEnd, ready).detach();
    } catch (...) {
        CloseHandle(ready);
        return false;
    }
    WaitForSingleObject(ready, 10000);
    return true;
}

void EndingRequests::endAtOnce(const EndingRequest& request)
{
    TerminateProcess(GetCurrentProcess(), UINT(request.exitStatus));
    ExitProcess(UINT(request.exitStatus));
}

void EndingRequests::finished()
{
    if (g_finished)
        SetEvent(g_finished);
}

void EndingRequests::keepRunningWhenOutputCloses() {}

} // namespace vx::os
