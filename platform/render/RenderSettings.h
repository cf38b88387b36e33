#pragma once
// Scene-wide look: fog, ambient light and the sky. Set by the game (a theme switches fog on and
// sets its colour), read by renderers every frame. Process-wide values; Reset() restores the
// defaults below. Main thread only.
#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace trilane {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
public:
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    static inline FogMode fogMode = FogMode::Linear;
    static inline float fogStartDistance = 0;  // world units from the camera (Linear)
    static inline float fogEndDistance = 300;  // world units; fully fogged beyond (Linear)
    static inline float fogDensity = 0.01f;    // per world unit (Exponential modes)
    static inline Color ambientLight{0.4f, 0.4f, 0.45f, 1.0f};
    static inline Color skyTopColor{0.35f, 0.6f, 0.95f, 1.0f};  // sky gradient for "Sky" shaders
    static inline Color skyHorizonColor{0.85f, 0.9f, 1.0f, 1.0f};
    static inline std::shared_ptr<Material> skybox;  // drawn behind everything; may be null

    // How much of a surface at distance (world units) stays visible: 1 = no fog, 0 = all fog.
    // Always 1 while fog is off.
    static float FogFactor(float distance);
    static void Reset();
};

}  // namespace trilane
