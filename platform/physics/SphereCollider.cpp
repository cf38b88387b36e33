/*
 * Visits the base collider's fields first, then the sphere's own.
 */
#include "platform/physics/SphereCollider.h"

namespace trilane {

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("radius", radius);
    v("center", center);
}

}  // namespace trilane
