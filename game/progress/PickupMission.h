#pragma once
#include "game/progress/MissionBase.h"

namespace trilane {

// Coins picked up, added up over any number of runs.
class PickupMission final : public MissionBase {
public:
    static constexpr float k_Targets[4] = {1000, 2000, 3000, 4000};

    void Created() override { PickTarget(k_Targets); }
    MissionType GetMissionType() const override { return MissionType::PICKUP; }
    std::string GetMissionDesc() const override;
    void RunStart(MissionRun* run) override;
    void Update(MissionRun* run) override;

private:
    int previousCoinAmount = 0;  // the run's coins at the previous frame
};

}  // namespace trilane
