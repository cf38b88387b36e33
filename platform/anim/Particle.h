#pragma once
// One live particle of a ParticleSystem, in world space.
#include "platform/core/Math.h"

namespace trilane {

struct Particle {
    Vector3 position{0.0f};  // world units
    Vector3 velocity{0.0f};  // world units per second
    Color color{1.0f};       // linear RGBA
    float size = 1;          // world units
    float age = 0;           // seconds since birth
    float lifetime = 1;      // seconds it lives
};

}  // namespace trilane
