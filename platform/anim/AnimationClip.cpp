/*
 * Stores a clip's keyframes and finds the pose between them by a linear search, which relies on
 * the keys being in time order.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/core/Math.h"

namespace trilane {

void AnimationClip::Fields(FieldVisitor& v) {
    v("length", length);
    v("loop", loop);
    v("keys", keys);
}

AnimationKey AnimationClip::Sample(float t) const {
    if (keys.empty()) return AnimationKey{t};
    if (t <= keys.front().time) return keys.front();
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& a = keys[i - 1];
        const AnimationKey& b = keys[i];
        // Stops at the first key not before t. With keys at 0 and 2 seconds, t = 0.5 gives f =
        // 0.25. Angles are mixed component by component.
        if (t > b.time) continue;
        const float span = b.time - a.time;
        const float f = span > 0 ? (t - a.time) / span : 1.0f;
        AnimationKey k;
        k.time = t;
        k.position = glm::mix(a.position, b.position, f);
        k.eulerAngles = glm::mix(a.eulerAngles, b.eulerAngles, f);
        k.scale = glm::mix(a.scale, b.scale, f);
        return k;
    }
    return keys.back();
}

}  // namespace trilane
