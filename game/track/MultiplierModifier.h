#pragma once
// The chain of functions that rewrite the score multiplier each frame (power-ups add and remove
// entries). Entries run in the order they were added, each fed the previous one's result.
#include <cstdint>
#include <functional>
#include <vector>

namespace trilane {

class MultiplierModifier {
public:
    using Fn = std::function<int(int)>;
    // Returns the entry's id for Remove.
    uint64_t Add(Fn fn);
    // Removing an id that is not in the chain does nothing.
    void Remove(uint64_t id);
    int Apply(int multiplier) const;
    size_t size() const { return m_Entries.size(); }
    // Room for count entries, so that a power-up starting in a run frame allocates nothing.
    void Reserve(size_t count) { m_Entries.reserve(count); }
    void Clear() { m_Entries.clear(); }

private:
    struct Entry {
        uint64_t id;
        Fn fn;
    };
    std::vector<Entry> m_Entries;
    uint64_t m_NextId = 1;
};

}  // namespace trilane
