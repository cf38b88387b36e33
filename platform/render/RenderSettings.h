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
    // The world's share of the window's resolution in each direction, 0.25..1; it is drawn that
    // much smaller and stretched to the window, the interface always at full resolution. 0 picks
    // AutomaticRenderScale.
    static inline float renderScale = 0;

    // How much of a surface at distance (world units) stays visible: 1 = no fog, 0 = all fog.
    // Always 1 while fog is off.
    static float FogFactor(float distance);
    // The distance from which the fog alone is seen (FogFactor rounds to 0 in an 8-bit colour);
    // infinity while fog is off.
    static float FogHiddenDistance();
    // The scale to draw a window of that size at: full resolution up to k_SharpLongSide pixels
    // along its long side (a 1080x1920 phone), and beyond that as many pixels as that: on the
    // denser screens, which have more pixels than the eye resolves at arm's length, the
    // flat-shaded world looks the same, and each pixel less spares the fill a phone's GPU is
    // shortest of.
    static constexpr int k_SharpLongSide = 1920;
    static float AutomaticRenderScale(int width, int height);
    // renderScale as set (clamped), or the automatic one for that window.
    static float EffectiveRenderScale(int width, int height);
    static void Reset();
};

}  // namespace trilane
