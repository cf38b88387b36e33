/*
 * Begin stores three readings and End returns how far each has moved, so both must run on the same
 * thread; End changes nothing and may be called again.
 */
#include "platform/core/FrameMeter.h"

#include <time.h>

#include "platform/core/AllocCounter.h"

namespace trilane {

double FrameMeter::ThreadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

void FrameMeter::Begin() {
    m_Allocations = AllocCounter::ThreadAllocations();
    m_Cpu = ThreadCpuMicros();
    // Read last here and first in End, which keeps the other two readings out of the wall time.
    m_Wall = std::chrono::steady_clock::now();
}

FrameCost FrameMeter::End() const {
    const auto wall = std::chrono::steady_clock::now();
    const double cpu = ThreadCpuMicros();
    const uint64_t allocations = AllocCounter::ThreadAllocations();
    return FrameCost{std::chrono::duration<double, std::micro>(wall - m_Wall).count(), cpu - m_Cpu,
                     allocations - m_Allocations};
}

}  // namespace trilane
