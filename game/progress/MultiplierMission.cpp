/*
 * Tracks the highest multiplier of the present run; RunStart drops the previous run's best, and
 * Update only ever raises progress.
 */
#include "game/progress/MultiplierMission.h"

#include "game/progress/MissionRun.h"

namespace trilane {

std::string MultiplierMission::GetMissionDesc() const {
    return "Reach a x" + std::to_string(AsInteger(max)) + " multiplier";
}

void MultiplierMission::RunStart(MissionRun*) { progress = 0; }

void MultiplierMission::Update(MissionRun* run) {
    const float multiplier = static_cast<float>(run->multiplier());
    if (progress < multiplier) progress = multiplier;
}

}  // namespace trilane
