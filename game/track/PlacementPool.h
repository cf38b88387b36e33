#pragma once
// Inactive copies of what a run places on its segments (obstacles, pick-ups), made at the start
// of the run so that placing a segment allocates nothing. A copy taken passes for a new one: its
// tree gets new instance ids and update order (Renew), the template's enabled flags, sound
// settings and scale back, an obstacle's own state reset (Obstacle::ResetPlacement), and Start
// again. Plain class; the copies are live scene objects, kept inactive at the root while free.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace trilane {

class PlacementPool {
public:
    PlacementPool() = default;
    // A copy (of a template's track manager) starts empty: the copies belong to the pool that
    // made them.
    PlacementPool(const PlacementPool&) {}
    PlacementPool& operator=(const PlacementPool&) = delete;
    // Destroys the copies still free.
    ~PlacementPool();

    // Makes inactive copies of source until count of them are free.
    void Reserve(const GameObject& source, int count);
    // What Instantiate(source, pos, rot) gives (an active copy at the root, at pos with rot), from
    // the free copies when there is one; a new copy, kept afterwards, when there is none.
    GameObject* Take(const GameObject& source, const Vector3& pos, const Quaternion& rot);
    // Takes back a copy that Take gave (unparented, inactive); false for anything else, which the
    // caller still owns.
    bool Give(GameObject* object);
    // Destroys the free copies and forgets every template.
    void Clear();
    size_t freeCount(const GameObject& source) const;

private:
    struct Entry {
        const GameObject* source;
        std::vector<Ref<GameObject>> free;
    };
    // Every copy made, with its template's entry: Give finds the entry by the copy.
    struct Origin {
        const GameObject* copy;  // compared first; the Ref tells whether it is still that object
        Ref<GameObject> live;
        size_t entry;
    };
    size_t EntryFor(const GameObject& source);
    GameObject* MakeCopy(size_t entry);
    static void ResetToTemplate(GameObject& copy, const GameObject& source);

    std::vector<Entry> m_Entries;
    std::vector<Origin> m_Origins;
};

}  // namespace trilane
