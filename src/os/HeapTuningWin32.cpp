#include "os/HeapTuning.h"

namespace vx::os {

void HeapTuning::giveBackFreedMemory()
{
    // The Windows heap gives the pages of large freed blocks back by itself
    // and keeps small ones for the allocations that follow; asking it to
    // compact (HeapCompact) would only cost time.
}

} // namespace vx::os
