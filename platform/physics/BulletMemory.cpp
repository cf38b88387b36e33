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
constexpr std::size_t kHeader = 16;
constexpr int kMinShift = 5;   // 32 bytes
constexpr int kMaxShift = 20;  // 1 MiB; larger blocks go straight back to the heap
constexpr uint32_t kUnpooled = 0;

struct Header {
    uint32_t sizeClass;
    uint32_t offset;
};
struct FreeBlock {
    FreeBlock* next;
};

std::mutex g_Mutex;
FreeBlock* g_Free[kMaxShift + 1] = {};
int g_FreeCount[kMaxShift + 1] = {};
uint64_t g_Fresh = 0;
bool g_Installed = false;

int ShiftFor(std::size_t size) {
    int shift = kMinShift;
    while (shift <= kMaxShift && (std::size_t{1} << shift) < size) ++shift;
    return shift;
}

void* HandOut(void* raw, uint32_t sizeClass, std::size_t offset) {
    auto* user = static_cast<unsigned char*>(raw) + offset;
    const Header h{sizeClass, static_cast<uint32_t>(offset)};
    std::memcpy(user - sizeof(Header), &h, sizeof h);
    return user;
}

void* Allocate(std::size_t size, int alignment) {
    const std::size_t align = alignment > static_cast<int>(kHeader) ? static_cast<std::size_t>(alignment) : kHeader;
    const int shift = ShiftFor(size);
    if (shift > kMaxShift || align != kHeader) {
        std::lock_guard lock(g_Mutex);
        ++g_Fresh;
        void* raw = ::operator new (align + size, std::align_val_t{align});
        return HandOut(raw, kUnpooled, align);
    }
    std::lock_guard lock(g_Mutex);
    void* raw;
    if (FreeBlock* b = g_Free[shift]) {
        g_Free[shift] = b->next;
        --g_FreeCount[shift];
        raw = b;
    } else {
        ++g_Fresh;
        raw = ::operator new (kHeader + (std::size_t{1} << shift), std::align_val_t{kHeader});
    }
    return HandOut(raw, static_cast<uint32_t>(shift), kHeader);
}

void Free(void* p) {
    if (!p) return;
    auto* user = static_cast<unsigned char*>(p);
    Header h;
    std::memcpy(&h, user - sizeof(Header), sizeof h);
    void* raw = user - h.offset;
    if (h.sizeClass == kUnpooled) {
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
    if (shift > kMaxShift) return;
    std::lock_guard lock(g_Mutex);
    while (g_FreeCount[shift] < count) {
        ++g_Fresh;
        auto* b = static_cast<FreeBlock*>(::operator new (kHeader + (std::size_t{1} << shift), std::align_val_t{kHeader}));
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
