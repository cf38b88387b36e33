#pragma once
// Easing curves: progress t in [0, 1] to eased progress, 0 at t = 0 and exactly 1 at t = 1.
// Some overshoot in between (OutBack, Spring).
namespace trilane {

enum class Ease {
    Linear,  // the default
    InQuad,
    OutQuad,
    InOutQuad,
    OutBack,  // runs about 10% past the end, then settles
    OutExpo,  // fast start, long tail
    Spring,   // overshoots and swings back, damped, like a released spring
};

class Easing {
public:
    // t outside [0, 1] is clamped.
    static float Evaluate(Ease ease, float t);
};

}  // namespace trilane
