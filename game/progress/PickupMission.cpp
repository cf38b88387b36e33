#include "game/progress/PickupMission.h"

#include "game/character/CharacterInputController.h"
#include "game/track/TrackManager.h"

namespace trilane {

std::string PickupMission::GetMissionDesc() const { return "Pickup " + FloatText(max) + " coins"; }

void PickupMission::RunStart(TrackManager*) { previousCoinAmount = 0; }

void PickupMission::Update(TrackManager* manager) {
    const CharacterInputController* runner = manager->characterController.get();
    if (!runner) return;
    progress += static_cast<float>(runner->coins() - previousCoinAmount);
    previousCoinAmount = runner->coins();
}

}  // namespace trilane
