/*
 * Decides whether two placed shapes touch, and where a ray first enters one. Overlap picks the
 * pair test by kind, and tests against a box work in a box's own frame, where that box is
 * axis-aligned around the origin. This relies on box axes being orthonormal, so that a transpose
 * inverts them and lengths are kept. Nothing is stored between calls.
 */
#include "platform/physics/ShapeTests.h"

#include <cmath>
#include <limits>

namespace trilane {
namespace {

using Kind = LocalShape::Kind;

// Absorbs rounding when two box edges are nearly parallel and their cross product vanishes.
constexpr float k_ParallelEpsilon = 1e-6f;

Vector3 ToBoxLocal(const WorldShape& box, const Vector3& p) { return glm::transpose(box.axes) * (p - box.center); }

}  // namespace

bool ShapeTests::Overlap(const WorldShape& a, const WorldShape& b) {
    if (a.kind == Kind::Sphere) return b.kind == Kind::Sphere ? SphereSphere(a, b) : SphereBox(a, b);
    // Overlap is symmetric, so a box and a sphere are swapped to put the sphere first.
    return b.kind == Kind::Sphere ? SphereBox(b, a) : BoxBox(a, b);
}

bool ShapeTests::SphereSphere(const WorldShape& a, const WorldShape& b) {
    const Vector3 d = b.center - a.center;
    const float r = a.radius + b.radius;
    return glm::dot(d, d) <= r * r;
}

bool ShapeTests::SphereBox(const WorldShape& sphere, const WorldShape& box) {
    const Vector3 local = ToBoxLocal(box, sphere.center);
    // The clamp gives the box point nearest the sphere's centre. A centre inside the box clamps to
    // itself, which leaves distance 0 and so an overlap.
    const Vector3 closest = glm::clamp(local, -box.halfExtents, box.halfExtents);
    const Vector3 d = local - closest;
    return glm::dot(d, d) <= sphere.radius * sphere.radius;
}

bool ShapeTests::BoxBox(const WorldShape& a, const WorldShape& b) {
    const Vector3& ea = a.halfExtents;
    const Vector3& eb = b.halfExtents;
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(a.axes[i], b.axes[j]);
            // For parallel edges the cross product is zero and its test would compare rounding
            // noise; the epsilon keeps that noise from passing as a gap.
            AbsR[i][j] = std::abs(R[i][j]) + k_ParallelEpsilon;
        }
    const Vector3 tw = b.center - a.center;
    const float t[3] = {glm::dot(tw, a.axes[0]), glm::dot(tw, a.axes[1]), glm::dot(tw, a.axes[2])};

    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
        if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + eb[j]) return false;
    }
    // Axis a_i x b_j for every pair of edges.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            const float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            // The centre offset projected on the cross axis. The axis is not normalised, but ra
            // and rb carry the same length factor, so the comparison holds.
            const float dist = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::abs(dist) > ra + rb) return false;
        }
    }
    return true;
}

bool ShapeTests::Ray(const WorldShape& s, const Vector3& origin, const Vector3& dir, float maxDistance, float& distance,
                     Vector3& normal) {
    if (s.kind == Kind::Sphere) {
        const Vector3 m = origin - s.center;
        const float c = glm::dot(m, m) - s.radius * s.radius;
        if (c <= 0) return false;  // starts inside
        const float b = glm::dot(m, dir);
        const float disc = b * b - c;
        if (b > 0 || disc < 0) return false;
        // The smaller root of t*t + 2*b*t + c = 0, which assumes a unit direction. Aimed from 5
        // units away at the centre of a sphere of radius 1: b = -5, c = 24, disc = 1, so t = 4.
        const float t = -b - std::sqrt(disc);
        if (t < 0 || t > maxDistance) return false;
        distance = t;
        normal = glm::normalize(origin + dir * t - s.center);
        return true;
    }
    const Vector3 o = ToBoxLocal(s, origin);
    const Vector3 d = glm::transpose(s.axes) * dir;
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        const float h = s.halfExtents[i];
        // A ray parallel to this pair of faces cannot be divided by d[i]; it misses unless it
        // already runs between them.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -h || o[i] > h) return false;
            continue;
        }
        float t0 = (-h - o[i]) / d[i];
        float t1 = (h - o[i]) / d[i];
        float sign = -1;  // entering through the negative face
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        // The ray is inside the box only once it is between all three pairs of faces, so the
        // latest entry counts and supplies the normal.
        if (t0 > tEnter) {
            tEnter = t0;
            enterAxis = i;
            enterSign = sign;
        }
        tExit = std::min(tExit, t1);
        if (tEnter > tExit) return false;
    }
    if (enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return false;  // inside, or behind
    distance = tEnter;
    normal = s.axes[enterAxis] * enterSign;
    return true;
}

}  // namespace trilane
