/*
 * Reaching the set distance zeroes the character's lives, so the run ends through the ordinary
 * death; the end hook then quits to the loadout itself and returns false.
 */
#include "game/flow/LimitedLengthRun.h"

#include "game/character/CharacterInputController.h"
#include "game/flow/GameState.h"
#include "game/track/TrackManager.h"

namespace trilane {

void LimitedLengthRun::OnRunTick(GameState& state) {
    TrackManager* track = state.trackManager.get();
    if (!track || track->worldDistance() < distance) return;
    if (CharacterInputController* controller = track->characterController.get()) controller->SetCurrentLife(0);
}

bool LimitedLengthRun::OnRunEnd(GameState& state) {
    state.QuitToLoadout();
    return false;
}

}  // namespace trilane
