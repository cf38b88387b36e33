#pragma once
// Idle variety: a behaviour on an animator state that, each time the state is entered, sets the
// integer parameter `parameter` to a random value in 0 .. count - 1, so that the state's
// transitions pick one of several idles. Draws from the shared random generator.
#include <string>

#include "platform/anim/StateMachineBehaviour.h"

namespace trilane {

class RandomAnimation final : public StateMachineBehaviour {
    TRILANE_BEHAVIOUR(RandomAnimation)
public:
    std::string parameter;  // an int parameter of the animator
    int count = 1;          // number of variants; 1 or less always gives 0

    void Fields(FieldVisitor& v) override {
        v("parameter", parameter);
        v("count", count);
    }
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& info) override;
};

}  // namespace trilane
