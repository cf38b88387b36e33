/*
 * Turns local shapes or plain world values into a WorldShape, and that into axis-aligned bounds.
 * Place reads the object's scale from the lengths of the matrix columns and rebuilds a box's axes
 * from their directions. Sizes pass through an absolute value, so negative ones act like positive
 * ones.
 */
#include "platform/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace trilane {
namespace {

// Compared with a squared length, so columns shorter than about 1e-6 count as collapsed.
constexpr float k_TinyLength = 1e-12f;

// Unit axis from a matrix column; a collapsed column falls back to the fallback axis.
Vector3 UnitOr(const Vector3& v, const Vector3& fallback) {
    const float len2 = glm::dot(v, v);
    return len2 > k_TinyLength ? v / std::sqrt(len2) : fallback;
}

// Expects a unit vector. Crossing with x would nearly vanish for a v close to the x axis, so y
// takes over there.
Vector3 AnyPerpendicular(const Vector3& v) {
    return glm::normalize(glm::cross(v, std::abs(v.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0)));
}

}  // namespace

WorldShape WorldShape::Place(const LocalShape& local, const Matrix4x4& m) {
    WorldShape w;
    w.kind = local.kind;
    w.center = Vector3(m * Vector4(local.center, 1.0f));
    const Vector3 c0(m[0]), c1(m[1]), c2(m[2]);
    const Vector3 scale(glm::length(c0), glm::length(c1), glm::length(c2));
    if (local.kind == LocalShape::Kind::Sphere) {
        w.radius = std::abs(local.size.x) * std::max({scale.x, scale.y, scale.z});
        return w;
    }
    // Gram-Schmidt keeps the axes orthonormal under a skewing parent scale.
    const Vector3 x = UnitOr(c0, Vector3(1, 0, 0));
    const Vector3 y = UnitOr(c1 - glm::dot(c1, x) * x, AnyPerpendicular(x));
    // Derived from x and y, so a mirrored matrix still gives a right-handed frame; a box is
    // symmetric, so it fills the same space.
    const Vector3 z = glm::cross(x, y);
    w.axes = glm::mat3(x, y, z);
    w.halfExtents = glm::abs(local.size) * 0.5f * scale;
    return w;
}

WorldShape WorldShape::Sphere(const Vector3& center, float radius) {
    WorldShape w;
    w.kind = LocalShape::Kind::Sphere;
    w.center = center;
    w.radius = std::abs(radius);
    return w;
}

WorldShape WorldShape::Box(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation) {
    WorldShape w;
    w.kind = LocalShape::Kind::Box;
    w.center = center;
    w.axes = glm::mat3_cast(glm::normalize(rotation));
    w.halfExtents = glm::abs(halfExtents);
    return w;
}

Bounds WorldShape::bounds() const {
    if (kind == LocalShape::Kind::Sphere) return Bounds{center, Vector3(radius)};
    Vector3 e(0.0f);
    // Half extents (2, 1, 1) turned 45 degrees about z reach 2 * 0.707 + 1 * 0.707, about 2.12,
    // along world x.
    for (int j = 0; j < 3; ++j) e += glm::abs(axes[j]) * halfExtents[j];
    return Bounds{center, e};
}

}  // namespace trilane
