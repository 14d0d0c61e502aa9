#pragma once
// What the benchmark reads of its own process: the processor time used so far
// (every thread) and the peak of its resident memory. Figures for Linux, where
// the benchmark runs: std::clock counts processor time there, and the peak is
// the kernel's VmHWM.
namespace vx {

class ProcessFigures {
public:
    // Seconds of processor time used by the process so far.
    static double processorSeconds();
    // Peak resident memory in kB, or -1 when the system does not tell it.
    static long long peakMemoryKb();
};

} // namespace vx
