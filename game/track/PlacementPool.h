#pragma once
// Inactive copies of the obstacle templates a theme's segments place, made at the start of a run
// so that placing a segment allocates nothing. A copy taken passes for a new one: its tree gets
// new instance ids and update order (Renew), the template's enabled flags, sound settings and
// scale back, its kind's own state reset (Obstacle::ResetPlacement), and Start again. Plain
// class; the copies are live scene objects, kept inactive at the root while free.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace trilane {

class Obstacle;

class PlacementPool {
public:
    PlacementPool() = default;
    // Destroys the copies still free.
    ~PlacementPool();
    // A copy (of a template's track manager) starts empty: the copies belong to the pool that
    // made them.
    PlacementPool(const PlacementPool&) {}
    PlacementPool& operator=(const PlacementPool&) = delete;

    // Makes inactive copies of source until count of them are free.
    void Reserve(const Obstacle& source, int count);
    // What Instantiate(source, pos, rot) gives (an active copy at the root, at pos with rot), from
    // the free copies when there is one; a new copy, kept afterwards, when there is none.
    GameObject* Take(const Obstacle& source, const Vector3& pos, const Quaternion& rot);
    // Takes back a copy that Take gave (unparented, inactive); false for anything else, which the
    // caller still owns.
    bool Give(GameObject* object);
    // Destroys the free copies and forgets every template.
    void Clear();
    size_t freeCount(const Obstacle& source) const;

private:
    struct Entry {
        const Obstacle* source;
        std::vector<Ref<GameObject>> free;
    };
    Entry& EntryFor(const Obstacle& source);
    GameObject* MakeCopy(const Obstacle& source);
    static void ResetToTemplate(GameObject& copy, const Obstacle& source);

    std::vector<Entry> m_Entries;
};

}  // namespace trilane
