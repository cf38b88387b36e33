/*
 * Overwrites progress with the run's distance on each update, so it follows the current run and
 * never sums runs.
 */
#include "game/progress/SingleRunMission.h"

#include "game/progress/MissionRun.h"

namespace trilane {

std::string SingleRunMission::GetMissionDesc() const {
    return "Run " + std::to_string(AsInteger(max)) + "m in a single run";
}

void SingleRunMission::RunStart(MissionRun*) { progress = 0; }

void SingleRunMission::Update(MissionRun* run) { progress = run->worldDistance(); }

}  // namespace trilane
