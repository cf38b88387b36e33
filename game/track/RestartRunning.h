#pragma once
// Behaviour of the character's hit-reaction state: when the animator leaves it and the character
// is not dead, the track moves again from its minimum speed. The only thing that resumes the
// track after a hit that was not fatal. Registered as "RestartRunning".
#include "platform/anim/StateMachineBehaviour.h"

namespace trilane {

class RestartRunning : public StateMachineBehaviour {
    TRILANE_BEHAVIOUR(RestartRunning)
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& info) override;
};

}  // namespace trilane
