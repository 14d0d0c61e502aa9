/*
 * Asks the system afresh at each call and keeps no state, so a debugger attached later shows at
 * the next call.
 */
#include "os/DebuggerPresence.h"

#include <windows.h>

namespace vx::os {

bool debuggerAttached()
{
    return IsDebuggerPresent() != FALSE;
}

} // namespace vx::os
