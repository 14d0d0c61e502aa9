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
    // Gives the whole pages of freed memory back to the system now: for long
    // loops that let go of one table's rows while another grows.
    static void giveBackFreedMemory();
};

} // namespace vx
