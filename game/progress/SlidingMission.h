#pragma once
#include "game/progress/MissionBase.h"

namespace trilane {

// Metres covered while sliding, added up over any number of runs.
class SlidingMission final : public MissionBase {
public:
    static constexpr float k_Targets[4] = {20, 30, 75, 150};

    void Created() override { PickTarget(k_Targets); }
    MissionType GetMissionType() const override { return MissionType::SLIDING; }
    std::string GetMissionDesc() const override;
    void RunStart(MissionRun* run) override;
    void Update(MissionRun* run) override;

private:
    float m_PreviousWorldDist = 0;  // the run's distance at the previous frame
};

}  // namespace trilane
