#pragma once
// A way out of a state (or out of any state): conditions, exit time, blend and start offset.
#include <string>
#include <vector>

#include "platform/anim/AnimatorCondition.h"
#include "platform/core/Fields.h"

namespace trilane {

struct AnimatorTransition {
    std::string from;  // source state name; empty = from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
    float duration = 0;  // seconds over which the pose blends into the new state
    float offset = 0;    // normalised time at which the new state starts
    bool canTransitionToSelf = false;

    void Fields(FieldVisitor& v);
    AnimatorTransition& AddCondition(AnimatorConditionMode mode, std::string parameter, float threshold = 0);
};

}  // namespace trilane
