#include "game/progress/MultiplierMission.h"

#include "game/track/TrackManager.h"

namespace trilane {

std::string MultiplierMission::GetMissionDesc() const {
    return "Reach a x" + std::to_string(AsInteger(max)) + " multiplier";
}

void MultiplierMission::RunStart(TrackManager*) { progress = 0; }

void MultiplierMission::Update(TrackManager* manager) {
    const float multiplier = static_cast<float>(manager->multiplier());
    if (progress < multiplier) progress = multiplier;
}

}  // namespace trilane
