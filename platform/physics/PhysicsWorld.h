#pragma once
// The collision world behind Physics and the colliders (internal to platform/physics; game code
// uses Physics and the collider components). Bullet's collision module keeps the colliders in a
// dbvt broad phase and its pair cache; overlap and ray tests are our own exact ones
// (ShapeTests), which keeps them free of Bullet's margins and of allocations.
//
// Created on first use and kept for the life of the process; it installs its physics-stage hook
// then, which survives Engine::Reset. Per frame (physics stage): sync the colliders whose
// transform version, shape or trigger flag changed; update the broad-phase pairs; re-test only
// pairs with a side that changed; report overlaps that began, ordered by the objects' instance
// ids so that a run replays the same on every machine. No allocation in steady state.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/WorldShape.h"

namespace trilane {

class Collider;

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    // Collider lifecycle: Add on enable, Remove on disable, Release when the collider dies.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Release(Collider& collider);

    // Room for every collider made so far to be in the world at once, so that enabling pooled
    // ones later allocates nothing: at the end of loading, once the pools are made.
    void ReserveForAll();

    void Sync();
    // One physics stage: sync, find begun overlaps, deliver OnTriggerEnter.
    void Step();

    // Colliders on the masked layers overlapping the shape, oldest object first (by instance
    // id, so the order never depends on the broad phase's history). The list is reused by the
    // next query.
    const std::vector<Collider*>& Overlapping(const WorldShape& shape, int layerMask);
    // Whether any collider on the masked layers overlaps the shape.
    bool Any(const WorldShape& shape, int layerMask);
    // Nearest hit along a unit direction within maxDistance; of equally near ones the oldest.
    bool Raycast(const Vector3& origin, const Vector3& unitDirection, float maxDistance, int layerMask,
                 RaycastHit& hit);

    // Profiling and tests only.
    size_t colliderCount() const;
    size_t pairCount() const;

    ~PhysicsWorld();

private:
    PhysicsWorld();
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace trilane
