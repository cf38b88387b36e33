#pragma once
// Bullet's memory, recycled. Bullet frees and re-allocates broad-phase nodes, proxies and
// scratch arrays as objects move between its trees; routing its allocator through size-class
// free lists makes those steady-state costs free after warm-up. Fresh blocks come from
// operator new, so the allocation counter of the benchmarks sees every real heap allocation.
#include <cstddef>
#include <cstdint>

namespace trilane {

class BulletMemory {
public:
    // Installs the recycling allocator into Bullet. Must run before any Bullet object exists;
    // idempotent. Blocks are kept for reuse for the life of the process.
    static void Install();
    // Makes sure at least count blocks that fit size bytes are free, taking the missing ones from
    // the heap now: room for what Bullet will allocate later, in frames that must not.
    static void Keep(std::size_t size, int count);
    // Blocks taken from the heap so far (profiling only).
    static uint64_t freshBlocks();
};

}  // namespace trilane
