#pragma once
// An oriented box, sized in the object's local units and scaled with its transform.
#include "platform/physics/Collider.h"

namespace trilane {

class BoxCollider final : public Collider {
    TRILANE_COMPONENT(BoxCollider)
public:
    Vector3 size{1.0f};    // scene field: full extent per local axis, local units
    Vector3 center{0.0f};  // scene field: offset of the box centre from the object, local units

    LocalShape localShape() const override { return LocalShape{LocalShape::Kind::Box, center, size}; }
    void Fields(FieldVisitor& v) override;
};

}  // namespace trilane
