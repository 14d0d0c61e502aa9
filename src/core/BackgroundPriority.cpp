/*
 * Asks the system to run the calling thread at idle priority; where the platform offers no such
 * class, it changes nothing and returns false.
 */
#include "core/BackgroundPriority.h"
#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#include <sched.h>
#endif

namespace vx {

bool BackgroundPriority::applyToCurrentThread()
{
#ifdef _WIN32
    return SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_IDLE) != 0;
#elif defined(SCHED_IDLE)
    sched_param param{};
    param.sched_priority = 0;
    return pthread_setschedparam(pthread_self(), SCHED_IDLE, &param) == 0;
#else
    return false;
#endif
}

} // namespace vx
