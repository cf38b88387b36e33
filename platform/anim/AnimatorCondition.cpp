/*
 * Hands a condition's mode, parameter and threshold to a field visitor.
 */
#include "platform/anim/AnimatorCondition.h"

namespace trilane {

void AnimatorCondition::Fields(FieldVisitor& v) {
    v("mode", mode);
    v("parameter", parameter);
    v("threshold", threshold);
}

}  // namespace trilane
