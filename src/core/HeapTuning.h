#pragma once
// How the program's memory allocator hands freed memory back to the system.
// A comparison fills large buffers on helper threads (the file parsed ahead,
// lookups run ahead) and frees them on the main thread just before the
// tables grow the most; unless large blocks go straight back to the system,
// that memory stays with the helper threads and the peak grows by it.
namespace vx {

class HeapTuning {
public:
    // Called once at the start of a program, before its threads start.
    static void returnLargeBlocksToSystem();
};

} // namespace vx
