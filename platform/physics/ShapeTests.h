#pragma once
// Exact overlap and ray tests between world shapes. Pure functions, no allocation; touching
// shapes count as overlapping.
#include "platform/physics/WorldShape.h"

namespace trilane {

class ShapeTests {
public:
    static bool Overlap(const WorldShape& a, const WorldShape& b);
    static bool SphereSphere(const WorldShape& a, const WorldShape& b);
    static bool SphereBox(const WorldShape& sphere, const WorldShape& box);
    // Separating-axis test over the 15 axes of two oriented boxes.
    static bool BoxBox(const WorldShape& a, const WorldShape& b);

    // Ray from origin along unit direction; on a hit within maxDistance writes the distance and
    // the outward surface normal. A ray that starts inside the shape does not hit it.
    static bool Ray(const WorldShape& s, const Vector3& origin, const Vector3& direction, float maxDistance,
                    float& distance, Vector3& normal);
};

}  // namespace trilane
