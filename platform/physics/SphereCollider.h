#pragma once
// A sphere in the object's local units; its world radius follows the largest axis scale.
#include "platform/physics/Collider.h"

namespace trilane {

class SphereCollider final : public Collider {
    TRILANE_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;   // scene field: local units
    Vector3 center{0.0f};  // scene field: offset of the centre from the object, local units

    LocalShape localShape() const override {
        return LocalShape{LocalShape::Kind::Sphere, center, Vector3(radius, 0.0f, 0.0f)};
    }
    void Fields(FieldVisitor& v) override;
};

}  // namespace trilane
