#pragma once
// Lowers the calling thread to the system's idle priority: it runs only on
// processor time that no other thread of the machine wants. For work done
// ahead on the side, which must never slow the work that waits for it.
namespace vx {

class BackgroundPriority {
public:
    // True when the system took the change.
    static bool applyToCurrentThread();
};

} // namespace vx
