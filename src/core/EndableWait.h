#pragma once
// Marks a wait during which the program may end at once when asked to end
// (SIGTERM, SIGINT, SIGHUP): the thread waits for something outside (a
// server's first answer) and has nothing half-done that ending would lose.
// Elsewhere an ending signal is only noted and honoured at the next pass of
// the event loop, which such a wait could hold back for minutes.
#include <atomic>

namespace vx {

class EndableWait {
public:
    EndableWait() { count().fetch_add(1); }
    ~EndableWait() { count().fetch_sub(1); }
    EndableWait(const EndableWait&) = delete;
    EndableWait& operator=(const EndableWait&) = delete;

    // Whether such a wait is under way in some thread; safe in a signal handler.
    static bool underWay() { return count().load() > 0; }

private:
    static std::atomic<int>& count()
    {
        static std::atomic<int> waits{0};
        return waits;
    }
};

} // namespace vx
