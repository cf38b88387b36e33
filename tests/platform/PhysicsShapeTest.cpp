/*
 * Checks the geometry beneath the physics world on bare shapes, with no engine or scene running.
 * Two tables drive the overlap and ray tests, with most cases placed just either side of a
 * boundary so that a small error flips the answer. The last test places local shapes through a
 * matrix and compares the result with values worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/physics/ShapeTests.h"

namespace trilane::test {
namespace {

// h holds half extents, and euler is in degrees.
WorldShape B(Vector3 c, Vector3 h, Vector3 euler = {0, 0, 0}) {
    return WorldShape::Box(c, h, EulerToQuaternion(euler));
}
WorldShape S(Vector3 c, float r) { return WorldShape::Sphere(c, r); }

struct OverlapCase {
    const char* what;
    WorldShape a, b;
    bool overlap;
};

TEST(PhysicsShapeTest, OverlapCases) {
    // Half extents, so these boxes are 1 wide and two unturned ones touch when their centres are 1
    // apart.
    const Vector3 unit(0.5f);
    const OverlapCase cases[] = {
        {"spheres apart", S({0, 0, 0}, 1), S({2.01f, 0, 0}, 1), false},
        {"spheres touching", S({0, 0, 0}, 1), S({2, 0, 0}, 1), true},
        {"sphere off a box corner", S({0.8f, 0.8f, 0}, 0.4f), B({0, 0, 0}, unit), false},  // 0.42 from the corner
        {"sphere on a box corner", S({0.75f, 0.75f, 0}, 0.4f), B({0, 0, 0}, unit), true},  // 0.35 from it
        {"sphere inside a box", S({0.1f, 0, 0}, 0.1f), B({0, 0, 0}, unit), true},
        {"sphere by a turned box", S({0.74f, 0, 0}, 0.05f), B({0, 0, 0}, unit, {0, 45, 0}), true},  // corner at 0.707
        {"boxes side by side", B({0, 0, 0}, unit), B({1.01f, 0, 0}, unit), false},
        {"boxes sharing a face", B({0, 0, 0}, unit), B({1, 0, 0}, unit), true},
        {"turned box reaching in", B({0, 0, 0}, unit), B({1.2f, 0, 0}, unit, {0, 0, 45}), true},  // 0.707 half-diagonal
        {"turned box just short", B({0, 0, 0}, unit), B({1.25f, 0, 0}, unit, {0, 0, 45}), false},
        // Crossed edges one above the other: only the axis across both edges (y) separates them;
        // they touch at a height of 2 x 0.707.
        {"crossed edges apart", B({0, 0, 0}, unit, {0, 0, 45}), B({0, 1.45f, 0}, unit, {45, 0, 0}), false},
        {"crossed edges meeting", B({0, 0, 0}, unit, {0, 0, 45}), B({0, 1.40f, 0}, unit, {45, 0, 0}), true},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(ShapeTests::Overlap(c.a, c.b), c.overlap) << c.what;
        // The answer must not depend on argument order, which matters for mixed pairs such as
        // sphere and box.
        EXPECT_EQ(ShapeTests::Overlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
    }
}

// distance and normal are read for hits alone. A zero normal on a hit means it is not checked, as
// where a ray meets an edge shared by two faces.
struct RayCase {
    const char* what;
    WorldShape shape;
    Vector3 origin, direction;
    float maxDistance;
    bool hit;
    float distance;
    Vector3 normal;
};

TEST(PhysicsShapeTest, RayCases) {
    // The box at z = 5 with half extent 1 has its near face at 4, so a limit of 3.9 misses. A ray
    // that starts inside a shape does not hit it.
    const RayCase cases[] = {
        {"box front face", B({0, 0, 5}, Vector3(1)), {0, 0, 0}, {0, 0, 1}, 10, true, 4, {0, 0, -1}},
        {"box too far", B({0, 0, 5}, Vector3(1)), {0, 0, 0}, {0, 0, 1}, 3.9f, false, 0, {}},
        {"box behind", B({0, 0, -5}, Vector3(1)), {0, 0, 0}, {0, 0, 1}, 10, false, 0, {}},
        {"inside a box", B({0, 0, 0}, Vector3(1)), {0, 0, 0}, {0, 0, 1}, 10, false, 0, {}},
        {"turned box edge", B({0, 0, 5}, Vector3(1), {0, 45, 0}), {0, 0, 0}, {0, 0, 1}, 10, true, 5 - 1.41421356f, {}},
        {"sphere top", S({0, 0, 0}, 0.5f), {0, 3, 0}, {0, -1, 0}, 10, true, 2.5f, {0, 1, 0}},
        {"sphere missed", S({0, 0, 0}, 0.5f), {0.6f, 3, 0}, {0, -1, 0}, 10, false, 0, {}},
        {"inside a sphere", S({0, 0, 0}, 0.5f), {0, 0, 0}, {0, -1, 0}, 10, false, 0, {}},
    };
    for (const RayCase& c : cases) {
        float d = -1;
        Vector3 n(0.0f);
        // ASSERT rather than EXPECT: after a wrong answer, d and n would not be worth comparing.
        ASSERT_EQ(ShapeTests::Ray(c.shape, c.origin, c.direction, c.maxDistance, d, n), c.hit) << c.what;
        if (!c.hit) continue;
        EXPECT_NEAR(d, c.distance, 1e-5f) << c.what;
        if (c.normal != Vector3(0.0f)) {
            EXPECT_NEAR(glm::distance(n, c.normal), 0.0f, 1e-5f) << c.what;
        }
    }
}

TEST(PhysicsShapeTest, PlacedShapesFollowTheMatrix) {
    // Applied right to left: scale, turn, then move. The local centre (1, 0, 0) becomes (2, 0, 0),
    // then (0, 0, -2), then (1, 2, 1).
    const Matrix4x4 m = glm::translate(Matrix4x4(1.0f), Vector3(1, 2, 3)) *
                        glm::mat4_cast(EulerToQuaternion({0, 90, 0})) * glm::scale(Matrix4x4(1.0f), Vector3(2, 1, 1));
    const WorldShape box = WorldShape::Place({LocalShape::Kind::Box, {1, 0, 0}, {1, 1, 1}}, m);
    // Local +x (scaled by 2) now points along world -z.
    EXPECT_NEAR(glm::distance(box.center, Vector3(1, 2, 1)), 0.0f, 1e-5f);
    // The box was given its full size, so x is 1 x 2 / 2 = 1, measured along the box's own axis.
    EXPECT_NEAR(box.halfExtents.x, 1.0f, 1e-6f);
    const Bounds b = box.bounds();
    // Bounds follow world axes: after the quarter turn the long side lies along z and the short
    // one along x.
    EXPECT_NEAR(b.extents.z, 1.0f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
    const WorldShape ball = WorldShape::Place({LocalShape::Kind::Sphere, {0, 0, 0}, {0.5f, 0, 0}}, m);
    // For a sphere the first component of the size is the radius. Under the uneven scale (2, 1, 1)
    // it grows by 2, giving 0.5 x 2 = 1.
    EXPECT_FLOAT_EQ(ball.radius, 1.0f);
}

}  // namespace
}  // namespace trilane::test
