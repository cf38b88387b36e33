/*
 * Resumes the track when its animator state ends, unless the animator's Dead flag is set or no
 * track manager is registered.
 */
#include "game/track/RestartRunning.h"

#include "game/track/TrackManager.h"
#include "platform/anim/Animator.h"

namespace trilane {
namespace {

const int s_DeadHash = Animator::StringToHash("Dead");

}  // namespace

void RestartRunning::OnStateExit(Animator& animator, const AnimatorStateInfo&) {
    if (animator.GetBool(s_DeadHash)) return;
    if (TrackManager* track = TrackManager::instance()) track->StartMove(true);
}

}  // namespace trilane
