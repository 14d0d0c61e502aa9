#include "errors/DebuggerFlag.h"

#include "os/DebuggerPresence.h"

namespace vx {

namespace {
std::optional<bool> g_override;
} // namespace

bool DebuggerFlag::attached()
{
    return g_override ? *g_override : os::debuggerAttached();
}

void DebuggerFlag::setOverride(std::optional<bool> value)
{
    g_override = value;
}

} // namespace vx
