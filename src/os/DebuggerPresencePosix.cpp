#include "os/DebuggerPresence.h"

#include <fstream>
#include <string>

namespace vx::os {

bool debuggerAttached()
{
    // Linux tells the tracer's process id in /proc/self/status (0: none).
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = "TracerPid:";
    while (std::getline(status, line)) {
        if (line.compare(0, key.size(), key) == 0) {
            try {
                return std::stol(line.substr(key.size())) != 0;
            } catch (...) {
                return false;
            }
        }
    }
    return false;
}

} // namespace vx::os
