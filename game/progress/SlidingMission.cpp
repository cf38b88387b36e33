#include "game/progress/SlidingMission.h"

#include "game/character/CharacterInputController.h"
#include "game/track/TrackManager.h"

namespace trilane {

std::string SlidingMission::GetMissionDesc() const { return "Slide for " + std::to_string(AsInteger(max)) + "m"; }

void SlidingMission::RunStart(TrackManager* manager) { m_PreviousWorldDist = manager->worldDistance(); }

void SlidingMission::Update(TrackManager* manager) {
    const CharacterInputController* runner = manager->characterController.get();
    if (runner && runner->isSliding()) progress += manager->worldDistance() - m_PreviousWorldDist;
    m_PreviousWorldDist = manager->worldDistance();
}

}  // namespace trilane
