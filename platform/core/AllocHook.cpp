// Replaces the global allocation functions to count allocations per thread. Linked only into
// programs that report allocation figures.
#include <cstdlib>
#include <new>

#include "platform/core/AllocCounter.h"

namespace trilane::AllocCounter::detail {
// Declared here because the header does not show them; type and thread_local must match the
// definitions in AllocCounter.cpp.
extern thread_local uint64_t t_Allocations;
extern bool g_Hooked;
namespace {
// The constructor of g_Mark runs during static initialisation, so linking this file in is enough
// to set the flag. g_Hooked has a constant initialiser, which takes effect earlier and so cannot
// reset it.
struct MarkHooked {
    MarkHooked() { g_Hooked = true; }
} g_Mark;
}  // namespace
}  // namespace trilane::AllocCounter::detail

namespace {
void* Allocate(std::size_t size) {
    // Counted before the request is made, so a failed attempt counts too. Frees never lower the
    // number.
    ++trilane::AllocCounter::detail::t_Allocations;
    // malloc(0) may return null, which would look like exhausted memory here; asking for one byte
    // gives a zero-sized new a real pointer.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    ++trilane::AllocCounter::detail::t_Allocations;
    const std::size_t a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc traditionally
    // requires: 100 bytes at alignment 64 become 163 / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
// Memory from malloc and aligned_alloc is released by the same free, so the delete forms can
// ignore the size and alignment they are given.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

// The nothrow forms too: a library that allocates with them (Mesa's shader compiler does) must
// free through the same allocator as the plain forms.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function would end the program, so the bad_alloc becomes the
    // null that nothrow callers test for.
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, a);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, a);
    } catch (...) {
        return nullptr;
    }
}
// A new expression calls these forms itself when a constructor throws after a nothrow allocation.
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
