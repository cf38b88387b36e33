/*
 * Computes how much fog covers a surface and at what scale the world is drawn, from process-wide
 * settings. FogFactor and FogHiddenDistance use the same curves in opposite directions, so a
 * change to one mode has to be made in both. EffectiveRenderScale takes the set scale or falls
 * back to the automatic one.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace trilane {

float RenderSettings::FogFactor(float distance) {
    if (!fog) return 1.0f;
    switch (fogMode) {
        case FogMode::Linear:
            // An end at or before the start would divide by zero or flip the ramp, so the fog
            // becomes a hard edge at the end distance.
            if (fogEndDistance <= fogStartDistance) return distance >= fogEndDistance ? 0.0f : 1.0f;
            return Mathf::Clamp01((fogEndDistance - distance) / (fogEndDistance - fogStartDistance));
        case FogMode::Exponential:
            return Mathf::Clamp01(std::exp(-fogDensity * distance));
        case FogMode::ExponentialSquared: {
            const float d = fogDensity * distance;
            return Mathf::Clamp01(std::exp(-d * d));
        }
    }
    return 1.0f;
}

float RenderSettings::FogHiddenDistance() {
    constexpr float k_Infinity = std::numeric_limits<float>::infinity();
    if (!fog) return k_Infinity;
    // Below half a step of an 8-bit channel the surface's own colour cannot show.
    const float invisible = std::log(510.0f);
    // Solves FogFactor = 1/510 for the distance. ln 510 is about 6.23, so density 0.01 gives about
    // 623 units, or about 250 in the squared mode.
    switch (fogMode) {
        case FogMode::Linear:
            return fogEndDistance;
        case FogMode::Exponential:
            return fogDensity > 0 ? invisible / fogDensity : k_Infinity;
        case FogMode::ExponentialSquared:
            return fogDensity > 0 ? std::sqrt(invisible) / fogDensity : k_Infinity;
    }
    return k_Infinity;
}

float RenderSettings::AutomaticRenderScale(int width, int height) {
    const int longSide = std::max(width, height);
    // A 1440x2560 window gives 1920 / 2560 = 0.75.
    return longSide > k_SharpLongSide ? static_cast<float>(k_SharpLongSide) / static_cast<float>(longSide) : 1.0f;
}

float RenderSettings::EffectiveRenderScale(int width, int height) {
    // Written as a negation so that NaN, like zero and negatives, picks the automatic scale.
    if (!(renderScale > 0)) return AutomaticRenderScale(width, height);
    return std::clamp(renderScale, 0.25f, 1.0f);
}

void RenderSettings::Reset() {
    // These values repeat the initialisers in the header; change both together.
    fog = false;
    fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    fogMode = FogMode::Linear;
    fogStartDistance = 0;
    fogEndDistance = 300;
    fogDensity = 0.01f;
    ambientLight = Color(0.4f, 0.4f, 0.45f, 1.0f);
    skyTopColor = Color(0.35f, 0.6f, 0.95f, 1.0f);
    skyHorizonColor = Color(0.85f, 0.9f, 1.0f, 1.0f);
    skybox.reset();
    renderScale = 0;
}

}  // namespace trilane
