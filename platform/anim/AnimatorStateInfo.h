#pragma once
// What the Animator reports about the state it is in. A value copy; cheap to return per frame.
#include <string_view>

namespace trilane {

struct AnimatorStateInfo {
    int shortNameHash = 0;      // Animator::StringToHash(state name); 0 when no state
    int fullPathHash = 0;       // StringToHash("Base Layer." + state name)
    float normalizedTime = 0;   // time in the state / clip length; the integer part counts loops
    float length = 0;           // seconds one pass of the state takes at its current speed
    float clipLength = 0;       // seconds of the state's clip at speed 1
    float speed = 1;            // the state's own speed (without the parameter multiplier)
    float speedMultiplier = 1;  // value of the state's speed parameter, 1 when it has none
    bool loop = false;

    // True when name is the state's short name or its "Base Layer." path.
    bool IsName(std::string_view name) const;
};

}  // namespace trilane
