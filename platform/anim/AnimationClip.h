#pragma once
// A legacy clip: a few keyframes that move, turn and scale an object relative to the pose it had
// when the clip started (an obstacle tipping over, a barrier swinging open). Shared asset.
#include <vector>

#include "platform/anim/AnimationKey.h"
#include "platform/core/Asset.h"
#include "platform/core/Fields.h"
#include "platform/core/Math.h"

namespace trilane {

class AnimationClip final : public Asset {
public:
    float length = 1;  // seconds; the clip plays this long even without keys
    bool loop = false;
    std::vector<AnimationKey> keys;

    void Fields(FieldVisitor& v);
    // The key values at time t (clamped to the keys), linearly interpolated. No keys: rest pose.
    AnimationKey Sample(float t) const;
};

}  // namespace trilane
