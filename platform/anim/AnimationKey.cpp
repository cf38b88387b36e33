/*
 * Lists a keyframe's values for the field visitor, under fixed names.
 */
#include "platform/anim/AnimationKey.h"

namespace trilane {

void AnimationKey::Fields(FieldVisitor& v) {
    v("time", time);
    v("position", position);
    v("eulerAngles", eulerAngles);
    v("scale", scale);
}

}  // namespace trilane
