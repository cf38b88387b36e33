#pragma once
// The character's procedural pose for one frame, produced by the Animator from its current
// state and read by whatever draws the character. Plain values; no ownership.
#include "platform/core/Fields.h"

namespace trilane {

struct Pose {
    float bodyOffsetY = 0;     // world units above the model's root
    float lean = 0;            // degrees of forward pitch of the body; negative leans back
    float swingPhase = 0;      // radians in [0, 2*pi): where the limbs are in their swing cycle
    float swingAmplitude = 0;  // degrees a limb swings either side of rest
    float squash = 0;          // 0 = full height, 1 = flattened (a slide is about 0.5)

    void Fields(FieldVisitor& v) {
        v("bodyOffsetY", bodyOffsetY);
        v("lean", lean);
        v("swingPhase", swingPhase);
        v("swingAmplitude", swingAmplitude);
        v("squash", squash);
    }
};

}  // namespace trilane
