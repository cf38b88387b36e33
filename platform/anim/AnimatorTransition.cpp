/*
 * Hands a transition's settings to a field visitor and lets code append conditions.
 */
#include "platform/anim/AnimatorTransition.h"

namespace trilane {

void AnimatorTransition::Fields(FieldVisitor& v) {
    v("from", from);
    v("to", to);
    v("conditions", conditions);
    v("hasExitTime", hasExitTime);
    v("exitTime", exitTime);
    v("duration", duration);
    v("offset", offset);
    v("canTransitionToSelf", canTransitionToSelf);
}

// Returns the transition itself, so several conditions can be added in one chained statement.
AnimatorTransition& AnimatorTransition::AddCondition(AnimatorConditionMode mode, std::string parameter,
                                                     float threshold) {
    conditions.push_back({mode, std::move(parameter), threshold});
    return *this;
}

}  // namespace trilane
