/*
 * Answers from the override when one is set, otherwise from the operating system at each call, so
 * a debugger attached later is noticed.
 */
#include "errors/DebuggerFlag.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fstream>
#include <string>
#endif

namespace vx {

namespace {
std::optional<bool> g_override;

bool systemFlag()
{
#ifdef _WIN32
    return IsDebuggerPresent() != FALSE;
#else
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = "TracerPid:";
    while (std::getline(status, line)) {
        if (line.compare(0, key.size(), key) == 0) {
            try {
                // stol skips the tab after the key: "TracerPid:\t0" gives false, a tracer's
                // process number true. Text without a number throws and counts as false.
                return std::stol(line.substr(key.size())) != 0;
            } catch (...) {
                return false;
            }
        }
    }
    return false;
#endif
}
} // namespace

bool DebuggerFlag::attached()
{
    return g_override ? *g_override : systemFlag();
}

void DebuggerFlag::setOverride(std::optional<bool> value)
{
    g_override = value;
}

} // namespace vx
