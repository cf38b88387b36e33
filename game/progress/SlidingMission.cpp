/*
 * Adds the distance gained since the last update if the runner is sliding; the stored distance
 * advances either way, so metres covered upright never count.
 */
#include "game/progress/SlidingMission.h"

#include "game/progress/MissionRun.h"

namespace trilane {

std::string SlidingMission::GetMissionDesc() const { return "Slide for " + std::to_string(AsInteger(max)) + "m"; }

void SlidingMission::RunStart(MissionRun* run) { m_PreviousWorldDist = run->worldDistance(); }

void SlidingMission::Update(MissionRun* run) {
    if (run->runnerSliding()) progress += run->worldDistance() - m_PreviousWorldDist;
    m_PreviousWorldDist = run->worldDistance();
}

}  // namespace trilane
