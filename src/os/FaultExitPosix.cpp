#include "os/FaultExit.h"

namespace vx::os {

void FaultExit::install(int, const char*)
{
    // The fault's signal ends the process with 128 + its number: never a
    // success, and the sanitizers' own handlers stay in place.
}

} // namespace vx::os
