#pragma once
#include "game/progress/MissionBase.h"

namespace trilane {

// All-lane barriers jumped over, added up over any number of runs.
class BarrierJumpMission final : public MissionBase {
public:
    static constexpr float k_Targets[4] = {20, 50, 75, 100};

    void Created() override { PickTarget(k_Targets); }
    MissionType GetMissionType() const override { return MissionType::OBSTACLE_JUMP; }
    std::string GetMissionDesc() const override;
    void RunStart(MissionRun* run) override;
    // While the runner jumps: counts each all-lane barrier under it once per jump over it.
    void Update(MissionRun* run) override;

    // Most barriers one frame may count.
    static constexpr int k_HitColliderCount = 8;

private:
    // Instance id of the last barrier counted (0 for none): a pooled barrier placed again is a
    // new one to jump, and takes a new id, while a reference would still match it.
    uint64_t m_PreviousId = 0;
};

}  // namespace trilane
