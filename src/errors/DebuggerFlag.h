#pragma once
// Whether a debugger is attached to the running process, as the operating
// system reports it (Linux: TracerPid of /proc/self/status; Windows:
// IsDebuggerPresent). Only an attached debugger sets it.
#include <optional>

namespace vx {

class DebuggerFlag {
public:
    static bool attached();
    // For tests: force the answer (nullopt asks the system again).
    static void setOverride(std::optional<bool> value);
};

} // namespace vx
