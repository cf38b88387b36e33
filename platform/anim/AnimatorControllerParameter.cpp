/*
 * Hands a parameter to a field visitor, with all three defaults whatever its type.
 */
#include "platform/anim/AnimatorControllerParameter.h"

namespace trilane {

void AnimatorControllerParameter::Fields(FieldVisitor& v) {
    v("name", name);
    v("type", type);
    v("defaultFloat", defaultFloat);
    v("defaultInt", defaultInt);
    v("defaultBool", defaultBool);
}

}  // namespace trilane
