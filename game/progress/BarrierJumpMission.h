#pragma once
#include "game/progress/MissionBase.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace trilane {

class Collider;
class Obstacle;

// All-lane barriers jumped over, added up over any number of runs.
class BarrierJumpMission final : public MissionBase {
public:
    static constexpr float k_Targets[4] = {20, 50, 75, 100};

    void Created() override { PickTarget(k_Targets); }
    MissionType GetMissionType() const override { return MissionType::OBSTACLE_JUMP; }
    std::string GetMissionDesc() const override;
    void RunStart(TrackManager* manager) override;
    // While the runner jumps: counts each all-lane barrier under it once per jump over it.
    void Update(TrackManager* manager) override;

    static constexpr int k_HitColliderCount = 8;
    static constexpr Vector3 k_CharacterColliderSizeOffset{-0.3f, 2.0f, -0.3f};

private:
    // Instance id of the last barrier counted (0 for none): a pooled barrier placed again is a
    // new one to jump, and takes a new id, while a reference would still match it.
    uint64_t m_PreviousId = 0;
    Collider* m_Hits[k_HitColliderCount] = {};
};

}  // namespace trilane
