/*
 * Adds each frame's newly picked coins to progress, which carries over between runs.
 */
#include "game/progress/PickupMission.h"

#include "game/progress/MissionRun.h"

namespace trilane {

std::string PickupMission::GetMissionDesc() const { return "Pickup " + FloatText(max) + " coins"; }

// The run's coin count starts over, so the baseline must too.
void PickupMission::RunStart(MissionRun*) { previousCoinAmount = 0; }

void PickupMission::Update(MissionRun* run) {
    progress += static_cast<float>(run->runCoins() - previousCoinAmount);
    previousCoinAmount = run->runCoins();
}

}  // namespace trilane
