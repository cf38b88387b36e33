#pragma once
// An axis-aligned box: centre and half-size (extents), in the space of whoever holds it (world
// units for colliders, mesh units for meshes). One type for the render and physics layers, so
// that code seeing both (the track and the character) compiles.
#include <glm/common.hpp>

#include "platform/core/Fields.h"
#include "platform/core/Math.h"

namespace trilane {

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half the size on each axis; never negative

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    void Encapsulate(const Vector3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    // Touching faces count as containing.
    bool Contains(const Vector3& p) const {
        const Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // Touching faces count as overlapping.
    bool Intersects(const Bounds& o) const {
        const Vector3 d = glm::abs(o.center - center);
        const Vector3 r = extents + o.extents;
        return d.x <= r.x && d.y <= r.y && d.z <= r.z;
    }
    // The box around this one after transforming it by m (which may rotate and scale).
    Bounds Transformed(const Matrix4x4& m) const {
        const Vector3 c = Vector3(m * Vector4(center, 1.0f));
        const glm::mat3 a = glm::mat3(m);
        const Vector3 e = glm::abs(a[0]) * extents.x + glm::abs(a[1]) * extents.y + glm::abs(a[2]) * extents.z;
        return {c, e};
    }
    void Fields(FieldVisitor& v) {
        v("center", center);
        v("extents", extents);
    }
};

}  // namespace trilane
