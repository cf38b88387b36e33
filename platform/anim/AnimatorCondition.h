#pragma once
// One test of a parameter that a transition needs to pass.
#include <string>

#include "platform/core/Fields.h"

namespace trilane {

// If/IfNot test a bool (If also tests a trigger); Greater/Less a float or int; Equals/NotEqual an int.
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;  // compared with a float, or rounded to the nearest int for Equals/NotEqual

    void Fields(FieldVisitor& v);
};

}  // namespace trilane
