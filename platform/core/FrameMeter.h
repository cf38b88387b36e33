#pragma once
// What stepping one frame cost the calling thread: wall-clock time, the thread's own CPU time
// (which other processes on a busy machine do not inflate, unlike the wall clock) and its heap
// allocations (see AllocCounter). For the headless report and benchmarks. Measuring allocates
// nothing.
#include <chrono>
#include <cstdint>

namespace trilane {

struct FrameCost {
    double wallMicros = 0;
    double cpuMicros = 0;
    uint64_t allocations = 0;
};

class FrameMeter {
public:
    void Begin();
    // The cost since Begin.
    FrameCost End() const;

    // CPU time the calling thread has used so far, in microseconds.
    static double ThreadCpuMicros();

private:
    std::chrono::steady_clock::time_point m_Wall;
    double m_Cpu = 0;
    uint64_t m_Allocations = 0;
};

}  // namespace trilane
