#include "os/HeapTuning.h"
// Any C library header says which C library this is (__GLIBC__).
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vx::os {

void HeapTuning::giveBackFreedMemory()
{
#if defined(__GLIBC__)
    // glibc keeps freed memory in its heaps (one per thread that allocated
    // it) until asked. Large blocks are left to its own threshold for
    // mapping them apart: a fixed low one costs time in page faults.
    malloc_trim(0);
#endif
}

} // namespace vx::os
