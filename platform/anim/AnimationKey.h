#pragma once
// One keyframe of a legacy AnimationClip: an offset from the pose the object had at Play.
#include "platform/core/Fields.h"
#include "platform/core/Math.h"

namespace trilane {

struct AnimationKey {
    float time = 0;             // seconds from the clip's start; keys are kept in time order
    Vector3 position{0.0f};     // local offset added to the starting position
    Vector3 eulerAngles{0.0f};  // degrees, applied after the starting rotation
    Vector3 scale{1.0f};        // factor on the starting scale

    void Fields(FieldVisitor& v);
};

}  // namespace trilane
