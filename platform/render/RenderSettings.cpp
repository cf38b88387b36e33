#include "platform/render/RenderSettings.h"

#include <cmath>

namespace trilane {

float RenderSettings::FogFactor(float distance) {
    if (!fog) return 1.0f;
    switch (fogMode) {
        case FogMode::Linear:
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

void RenderSettings::Reset() {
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
}

}  // namespace trilane
