#include "game/progress/SingleRunMission.h"

#include "game/track/TrackManager.h"

namespace trilane {

std::string SingleRunMission::GetMissionDesc() const {
    return "Run " + std::to_string(AsInteger(max)) + "m in a single run";
}

void SingleRunMission::RunStart(TrackManager*) { progress = 0; }

void SingleRunMission::Update(TrackManager* manager) { progress = manager->worldDistance(); }

}  // namespace trilane
