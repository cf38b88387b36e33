/*
 * Hands a state's clip, timing, speed and pose settings to a field visitor.
 */
#include "platform/anim/AnimatorState.h"

namespace trilane {

void AnimatorState::Fields(FieldVisitor& v) {
    v("name", name);
    v("clip", clip);
    v("length", length);
    v("loop", loop);
    v("speed", speed);
    v("speedParameter", speedParameter);
    v("pose", pose);
}

}  // namespace trilane
