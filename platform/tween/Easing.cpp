#include "platform/tween/Easing.h"

#include <cmath>

#include "platform/core/Math.h"

namespace trilane {
namespace {

// Overshoot of the back curve: about 10% past the target at its peak.
constexpr float k_Back = 1.70158f;

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (k_Back + 1.0f) * u * u * u + k_Back * u * u;
        }
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::Spring: {
            // A cosine swing whose amplitude dies out quadratically; one and a quarter swings.
            const float decay = (1.0f - t) * (1.0f - t);
            return 1.0f - decay * std::cos(2.5f * Mathf::PI * t);
        }
    }
    return t;
}

}  // namespace trilane
