#pragma once
// How the program's memory allocator hands freed memory back to the system.
// A comparison lets go of one table's rows while another grows, and fills
// tables on helper threads that the main thread then empties; freed memory
// that stays with the allocator's heaps (a helper thread's among them) would
// add to the process's peak.
namespace vx::os {

class HeapTuning {
public:
    // Gives the whole pages of freed memory back to the system now: for long
    // loops that let go of one table's rows while another grows.
    static void giveBackFreedMemory();
};

} // namespace vx::os
