#pragma once
// Part of the engine's bookkeeping (EngineInternal.h). Not for use outside platform/core.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace trilane {

class Component;

// Components kept in registration order (Component::m_Order) for a frame stage to call: members
// join and leave as they become active and enabled or stop being so, so that a walk costs what
// the active members cost, however many inactive ones wait in pools. A walk visits, in order,
// the members that were registered before it began and are still members when it reaches them;
// one that joins during the walk ahead of where the walk stands is visited too, as it would be
// had it been in the list all along. Leaving only clears the slot, which a member coming back
// (a pooled object) fills again; the slots are compacted once more than half are empty, so a walk
// costs at most twice its members. No allocation once the list has reached its working size.
class OrderedComponents {
public:
    void Insert(Component* c);
    void Remove(Component* c);
    template <class Fn>
    void Walk(uint64_t orderLimit, Fn&& fn) {
        ++m_Walking;
        for (m_Cursor = 0; m_Cursor < m_Items.size(); ++m_Cursor) {
            const Entry e = m_Items[m_Cursor];
            if (e.component && e.order < orderLimit) fn(e.component);
        }
        --m_Walking;
        CompactIfSparse();
    }
    size_t size() const { return m_Items.size(); }
    // Room for n members without allocating.
    void Reserve(size_t n) {
        if (m_Items.capacity() < n) m_Items.reserve(n);
    }
    void Clear() {
        m_Items.clear();
        m_Holes = 0;
    }

private:
    struct Entry {
        uint64_t order;
        Component* component;
    };
    std::vector<Entry>::iterator Find(uint64_t order);
    void CompactIfSparse();

    std::vector<Entry> m_Items;
    size_t m_Cursor = 0;
    size_t m_Holes = 0;
    int m_Walking = 0;
};

}  // namespace trilane
