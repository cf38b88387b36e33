#include "game/character/RandomAnimation.h"

#include "platform/anim/Animator.h"
#include "platform/core/Random.h"

namespace trilane {

void RandomAnimation::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
    // A random integer in 0 .. count - 1 (Range is max-exclusive). A state set up with no variants
    // still gets a valid value and spends no draw.
    animator.SetInteger(parameter, count >= 1 ? Random::Range(0, count) : 0);
}

}  // namespace trilane
