#pragma once
#include "game/progress/MissionBase.h"

namespace trilane {

// Metres run within one run; progress starts again with every run.
class SingleRunMission final : public MissionBase {
public:
    static constexpr float k_Targets[4] = {500, 1000, 1500, 2000};

    bool HaveProgressBar() const override { return false; }
    void Created() override { PickTarget(k_Targets); }
    MissionType GetMissionType() const override { return MissionType::SINGLE_RUN; }
    std::string GetMissionDesc() const override;
    void RunStart(MissionRun* run) override;
    void Update(MissionRun* run) override;
};

}  // namespace trilane
