#pragma once
// Per-state settings of the procedural character pose (see Animator::pose()).
#include "platform/core/Fields.h"

namespace trilane {

// How a state poses the character procedurally, as a function of its normalised time t (the
// fraction of the current loop, or t clamped to 0..1 for a state that does not loop):
//   bodyOffsetY = offsetY + bob * |sin(swingPhase)| + arc * sin(pi * t)
//   swingPhase  = 2 * pi * cycles * t (wrapped), swingAmplitude = swing, lean, squash as given.
struct PoseShape {
    float offsetY = 0;  // world units
    float bob = 0;      // world units, peak of the bounce of each step
    float arc = 0;      // world units, peak of one half-sine over the state (a jump)
    float lean = 0;     // degrees forward
    float swing = 0;    // degrees
    float cycles = 1;   // swing cycles per pass of the clip
    float squash = 0;   // 0..1

    void Fields(FieldVisitor& v);
};

}  // namespace trilane
