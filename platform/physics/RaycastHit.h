#pragma once
// What a ray cast found.
#include "platform/core/Math.h"

namespace trilane {

class Collider;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;  // valid until the end of the frame (destroys are deferred)
    Vector3 point{0.0f};           // world position of the hit
    Vector3 normal{0.0f};          // outward unit normal of the surface hit
    float distance = 0;            // world units from the ray's origin
    Transform* transform() const;  // the hit collider's transform, or null
};

}  // namespace trilane
