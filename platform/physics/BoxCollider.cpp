/*
 * Passes the box's two fields to a visitor, after the base collider's own.
 */
#include "platform/physics/BoxCollider.h"

namespace trilane {

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("size", size);
    v("center", center);
}

}  // namespace trilane
