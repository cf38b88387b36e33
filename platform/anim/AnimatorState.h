#pragma once
// One state of an AnimatorController: the clip it plays, how long and how fast, and its pose.
#include <string>

#include "platform/anim/PoseShape.h"
#include "platform/core/Fields.h"

namespace trilane {

struct AnimatorState {
    std::string name;
    std::string clip;  // name of the clip the state plays (for renderers and tools)
    float length = 1;  // seconds of the clip at speed 1; must be > 0
    bool loop = true;
    float speed = 1;             // multiplier of the state's playback rate
    std::string speedParameter;  // float parameter that multiplies speed; empty = none
    PoseShape pose;

    void Fields(FieldVisitor& v);
};

}  // namespace trilane
