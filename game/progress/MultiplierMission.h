/*
 * Defines the mission for reaching a score multiplier within a single run.
 */
#pragma once
#include "game/progress/MissionBase.h"

namespace trilane {

// The best score multiplier reached within one run.
class MultiplierMission final : public MissionBase {
public:
    // PickTarget pays the index plus one, so a target of 8 is worth 3.
    static constexpr float k_Targets[4] = {3, 5, 8, 10};

    bool HaveProgressBar() const override { return false; }
    void Created() override { PickTarget(k_Targets); }
    MissionType GetMissionType() const override { return MissionType::MULTIPLIER; }
    std::string GetMissionDesc() const override;
    void RunStart(MissionRun* run) override;
    void Update(MissionRun* run) override;
};

}  // namespace trilane
