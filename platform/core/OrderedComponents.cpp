/*
 * Keeps components sorted by m_Order in one vector that Insert, Remove and Walk share. Lookups are
 * binary searches, so the entries must stay sorted and unique by order, cleared slots included.
 */
#include "platform/core/OrderedComponents.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace trilane {

std::vector<OrderedComponents::Entry>::iterator OrderedComponents::Find(uint64_t order) {
    return std::lower_bound(m_Items.begin(), m_Items.end(), order,
                            [](const Entry& e, uint64_t o) { return e.order < o; });
}

void OrderedComponents::Insert(Component* c) {
    auto it = Find(c->m_Order);
    if (it != m_Items.end() && it->order == c->m_Order) {
        if (!it->component) --m_Holes;
        it->component = c;
        return;
    }
    const auto at = static_cast<size_t>(it - m_Items.begin());
    m_Items.insert(it, Entry{c->m_Order, c});
    // The member the walk stands on moved one place on.
    if (m_Walking > 0 && at <= m_Cursor) ++m_Cursor;
}

void OrderedComponents::Remove(Component* c) {
    auto it = Find(c->m_Order);
    // A component that no longer holds its slot is ignored, so removing it twice cannot count one
    // hole twice.
    if (it == m_Items.end() || it->order != c->m_Order || it->component != c) return;
    it->component = nullptr;
    ++m_Holes;
    CompactIfSparse();
}

void OrderedComponents::CompactIfSparse() {
    // Erasing would shift entries under the cursor, so a walk defers it to its end. With 4 slots,
    // 2 holes stay and 3 are compacted.
    if (m_Walking > 0 || m_Holes * 2 <= m_Items.size()) return;
    std::erase_if(m_Items, [](const Entry& e) { return e.component == nullptr; });
    m_Holes = 0;
}

}  // namespace trilane
