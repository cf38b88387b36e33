#pragma once
// A collider's shape placed in the world: what the narrow phase and the queries test against.
#include "platform/core/Bounds.h"
#include "platform/core/Math.h"

namespace trilane {

// A collider's own description of its shape, in its object's local space.
struct LocalShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vector3 center{0.0f};  // local units
    Vector3 size{1.0f};    // box: full size per axis; sphere: radius in x, y and z unused
    bool operator==(const LocalShape&) const = default;
};

struct WorldShape {
    LocalShape::Kind kind = LocalShape::Kind::Box;
    Vector3 center{0.0f};       // world units
    glm::mat3 axes{1.0f};       // box: orthonormal world axes (columns)
    Vector3 halfExtents{0.0f};  // box: world units along each axis, never negative
    float radius = 0;           // sphere: world units

    // Places a local shape with an object's local-to-world matrix. Scale scales the shape; a
    // sphere takes the largest axis scale. Mirroring is allowed; skew is squared away.
    static WorldShape Place(const LocalShape& local, const Matrix4x4& localToWorld);
    static WorldShape Sphere(const Vector3& center, float radius);
    static WorldShape Box(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation);
    Bounds bounds() const;
};

}  // namespace trilane
