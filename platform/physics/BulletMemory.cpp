/*
 * A size-class allocator that Install hands to Bullet. Allocate rounds a request up to a power of
 * two and reuses a block from that class's free list, or takes a fresh one; Free reads the header
 * before the pointer to find the list to return it to. Very large or strongly aligned requests
 * bypass the lists. One mutex guards the lists and counters.
 */
#include "platform/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstring>
#include <mutex>
#include <new>

namespace trilane {
namespace {

// Every block carries a small header in front of what Bullet sees: its size class and how far
// the block's start lies before the pointer handed out.
constexpr std::size_t k_Header = 16;
constexpr int k_MinShift = 5;   // 32 bytes
constexpr int k_MaxShift = 20;  // 1 MiB; larger blocks go straight back to the heap
// Cannot clash with a pooled class, as those start at k_MinShift.
constexpr uint32_t k_Unpooled = 0;

struct Header {
    uint32_t sizeClass;
    uint32_t offset;
};
// Laid over the start of a block while it is free, so the lists need no memory of their own.
struct FreeBlock {
    FreeBlock* next;
};

std::mutex g_Mutex;
FreeBlock* g_Free[k_MaxShift + 1] = {};
int g_FreeCount[k_MaxShift + 1] = {};
uint64_t g_Fresh = 0;
bool g_Installed = false;

// Smallest class that fits: 33 bytes give 6 (64 bytes), 0 bytes give 5. Anything over 1 MiB gives
// k_MaxShift + 1, which callers must check before indexing g_Free.
int ShiftFor(std::size_t size) {
    int shift = k_MinShift;
    while (shift <= k_MaxShift && (std::size_t{1} << shift) < size) ++shift;
    return shift;
}

void* HandOut(void* raw, uint32_t sizeClass, std::size_t offset) {
    auto* user = static_cast<unsigned char*>(raw) + offset;
    const Header h{sizeClass, static_cast<uint32_t>(offset)};
    std::memcpy(user - sizeof(Header), &h, sizeof h);
    return user;
}

void* Allocate(std::size_t size, int alignment) {
    const std::size_t align = alignment > static_cast<int>(k_Header) ? static_cast<std::size_t>(alignment) : k_Header;
    const int shift = ShiftFor(size);
    if (shift > k_MaxShift || align != k_Header) {
        std::lock_guard lock(g_Mutex);
        ++g_Fresh;
        void* raw = ::operator new (align + size, std::align_val_t{align});
        // The offset equals the alignment, which keeps the user pointer aligned and lets Free pass
        // the same alignment to operator delete. 100 bytes aligned to 64 take 164, with the
        // pointer 64 bytes in.
        return HandOut(raw, k_Unpooled, align);
    }
    std::lock_guard lock(g_Mutex);
    void* raw;
    if (FreeBlock* b = g_Free[shift]) {
        g_Free[shift] = b->next;
        --g_FreeCount[shift];
        raw = b;
    } else {
        ++g_Fresh;
        // The class size excludes the header: a request for 100 bytes takes 16 + 128.
        raw = ::operator new (k_Header + (std::size_t{1} << shift), std::align_val_t{k_Header});
    }
    return HandOut(raw, static_cast<uint32_t>(shift), k_Header);
}

void Free(void* p) {
    if (!p) return;
    auto* user = static_cast<unsigned char*>(p);
    Header h;
    std::memcpy(&h, user - sizeof(Header), sizeof h);
    void* raw = user - h.offset;
    if (h.sizeClass == k_Unpooled) {
        ::operator delete (raw, std::align_val_t{h.offset});
        return;
    }
    std::lock_guard lock(g_Mutex);
    auto* b = static_cast<FreeBlock*>(raw);
    b->next = g_Free[h.sizeClass];
    g_Free[h.sizeClass] = b;
    ++g_FreeCount[h.sizeClass];
}

}  // namespace

void BulletMemory::Install() {
    if (g_Installed) return;
    g_Installed = true;
    btAlignedAllocSetCustomAligned(Allocate, Free);
}

void BulletMemory::Keep(std::size_t size, int count) {
    const int shift = ShiftFor(size);
    if (shift > k_MaxShift) return;
    std::lock_guard lock(g_Mutex);
    // Blocks already free count towards the total: with one free, a count of 3 takes two more.
    // Their headers are written when they are handed out.
    while (g_FreeCount[shift] < count) {
        ++g_Fresh;
        auto* b =
            static_cast<FreeBlock*>(::operator new (k_Header + (std::size_t{1} << shift), std::align_val_t{k_Header}));
        b->next = g_Free[shift];
        g_Free[shift] = b;
        ++g_FreeCount[shift];
    }
}

uint64_t BulletMemory::freshBlocks() {
    std::lock_guard lock(g_Mutex);
    return g_Fresh;
}

}  // namespace trilane
