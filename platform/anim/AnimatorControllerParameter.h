#pragma once
// A named value an AnimatorController's transitions test; each Animator holds its own values.
#include <string>

#include "platform/core/Fields.h"

namespace trilane {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;

    void Fields(FieldVisitor& v);
};

}  // namespace trilane
