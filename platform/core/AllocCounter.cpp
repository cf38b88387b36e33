/*
 * Stores each thread's own allocation count and one program-wide hook flag, which other code may
 * change.
 */
#include "platform/core/AllocCounter.h"

namespace trilane::AllocCounter {
namespace detail {
thread_local uint64_t t_Allocations = 0;
bool g_Hooked = false;
}  // namespace detail

uint64_t ThreadAllocations() { return detail::t_Allocations; }
bool IsHooked() { return detail::g_Hooked; }

}  // namespace trilane::AllocCounter
