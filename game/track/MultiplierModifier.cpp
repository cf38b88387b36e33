/*
 * Keeps an ordered list of functions and folds a multiplier through it: doubling, then adding 1,
 * turns 3 into 7.
 */
#include "game/track/MultiplierModifier.h"

#include <algorithm>

namespace trilane {

uint64_t MultiplierModifier::Add(Fn fn) {
    // Ids keep counting up, even after Clear, so an old id does not remove a newer entry.
    const uint64_t id = m_NextId++;
    m_Entries.push_back({id, std::move(fn)});
    return id;
}

void MultiplierModifier::Remove(uint64_t id) {
    std::erase_if(m_Entries, [id](const Entry& e) { return e.id == id; });
}

int MultiplierModifier::Apply(int multiplier) const {
    for (const Entry& e : m_Entries) multiplier = e.fn(multiplier);
    return multiplier;
}

}  // namespace trilane
