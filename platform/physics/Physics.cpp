/*
 * A static front to PhysicsWorld: it builds the query shape, checks the arguments and passes the
 * query on. The overlap queries share one path that copies the world's result list into the
 * caller's array.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace trilane {
namespace {

int CopyOut(const std::vector<Collider*>& found, Collider** results, int maxResults) {
    // The list is sorted oldest first, so cutting it off here keeps the oldest. QueryInto has made
    // sure that maxResults is positive.
    const int n = std::min(static_cast<int>(found.size()), maxResults);
    std::copy_n(found.begin(), n, results);
    return n;
}

int QueryInto(const WorldShape& shape, Collider** results, int maxResults, int layerMask) {
    if (!results || maxResults <= 0) return 0;
    return CopyOut(PhysicsWorld::Get().Overlapping(shape, layerMask), results, maxResults);
}

}  // namespace

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask) {
    return PhysicsWorld::Get().Any(WorldShape::Sphere(center, radius), layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask) {
    // Returns a copy, because the world reuses its own list for the next overlap query.
    return PhysicsWorld::Get().Overlapping(WorldShape::Sphere(center, radius), layerMask);
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, Collider** results, int maxResults,
                                   int layerMask) {
    return QueryInto(WorldShape::Sphere(center, radius), results, maxResults, layerMask);
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, Collider** results, int maxResults,
                                int layerMask, const Quaternion& orientation) {
    return QueryInto(WorldShape::Box(center, halfExtents, orientation), results, maxResults, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that a NaN length or distance is refused too.
    if (!(length > 0) || !std::isfinite(length) || !(maxDistance >= 0)) return false;
    // With a unit direction, distances come out in world units even if the caller passed (0, 0,
    // 5). The cap turns the default infinite distance into a finite end point for the broad phase.
    return PhysicsWorld::Get().Raycast(origin, direction / length, std::min(maxDistance, k_MaxRayDistance), layerMask,
                                       hit);
}

void Physics::SyncTransforms() { PhysicsWorld::Get().Sync(); }

}  // namespace trilane
