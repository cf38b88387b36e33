/*
 * Counts barriers under a jumping runner by comparing each instance id with the last one seen.
 */
#include "game/progress/BarrierJumpMission.h"

#include "game/progress/MissionRun.h"

namespace trilane {

std::string BarrierJumpMission::GetMissionDesc() const {
    return "Jump over " + std::to_string(AsInteger(max)) + " barriers";
}

void BarrierJumpMission::RunStart(MissionRun*) { m_PreviousId = 0; }

void BarrierJumpMission::Update(MissionRun* run) {
    uint64_t ids[k_HitColliderCount];
    const int count = run->BarriersUnderJump(ids, k_HitColliderCount);
    for (int i = 0; i < count; ++i) {
        // A barrier stays under the runner for several frames: ids 5, 5, 7 over three frames add
        // 1, 0, 1.
        if (m_PreviousId != ids[i]) progress += 1;
        m_PreviousId = ids[i];
    }
}

}  // namespace trilane
