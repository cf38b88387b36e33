#pragma once
// Counts heap allocations made by the calling thread, for benchmarks and the headless report.
// The counting operator new lives in the trilane_alloc_hook library; programs that link it get
// real numbers, others read 0.
#include <cstdint>

namespace trilane::AllocCounter {

uint64_t ThreadAllocations();
bool IsHooked();

}  // namespace trilane::AllocCounter
