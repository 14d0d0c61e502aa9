#include "core/HeapTuning.h"
// Any C library header says which C library this is (__GLIBC__).
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vx {

void HeapTuning::returnLargeBlocksToSystem()
{
#if defined(__GLIBC__)
    // glibc raises its threshold for mapping a block of its own each time
    // such a block is freed, after which blocks of that size come from the
    // heaps of the threads and stay there once freed. A fixed threshold keeps
    // every block of 64 KB and more mapped on its own and given back when
    // freed: the parsed chunks of a file and the rings of answers.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
    // Elsewhere (Windows) large blocks go back to the system already.
}

void HeapTuning::giveBackFreedMemory()
{
#if defined(__GLIBC__)
    // Freed memory otherwise stays with the allocator's heaps, the helper
    // threads' ones included, and the process's peak grows by it.
    malloc_trim(0);
#endif
    // Elsewhere the allocator gives freed pages back by itself.
}

} // namespace vx
