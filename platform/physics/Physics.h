#pragma once
// Queries against the colliders in the world, filtered by layer mask (bit n = layer n; -1 for
// all). Every query first syncs moved colliders, so it sees objects created or moved earlier in
// the same frame. Triggers are included. Results come oldest collider first (creation order), so
// that a run replays the same whatever the broad phase's history. Main thread only.
//
// Trigger contacts are found once per frame in the physics stage (see Collider.h); nothing
// needs to call into this class for them.
#include <limits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace trilane {

class Collider;

class Physics {
public:
    static constexpr int AllLayers = -1;

    // True when any collider on the masked layers overlaps the sphere. No allocation.
    static bool CheckSphere(const Vector3& center, float radius, int layerMask = AllLayers);
    // Colliders overlapping the sphere. Allocates the returned vector: not for per-frame use.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers);
    // Writes at most maxResults colliders overlapping the sphere into results (the oldest ones when
    // there are more); returns how many. No allocation in steady state.
    static int OverlapSphereNonAlloc(const Vector3& center, float radius, Collider** results, int maxResults,
                                     int layerMask = AllLayers);
    // The same for an oriented box given by its half extents (world units).
    static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, Collider** results, int maxResults,
                                  int layerMask = AllLayers, const Quaternion& orientation = Quaternion(1, 0, 0, 0));
    // Nearest collider on the masked layers hit by the ray within maxDistance (world units;
    // capped at k_MaxRayDistance). direction need not be unit length; a zero direction hits
    // nothing. Colliders that contain the origin are not hit; of equally near hits the oldest
    // object's wins. No allocation.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = AllLayers);

    // Brings the world up to date with moved, resized or toggled colliders now.
    static void SyncTransforms();

    static constexpr float k_MaxRayDistance = 1.0e6f;
};

}  // namespace trilane
