/*
 * Lowers the runner's life to 1 on every run tick and leaves for the loadout when the run ends.
 */
#include "game/flow/SingleLifeRun.h"

#include "game/character/CharacterInputController.h"
#include "game/flow/GameState.h"
#include "game/track/TrackManager.h"

namespace trilane {

void SingleLifeRun::OnRunTick(GameState& state) {
    TrackManager* track = state.trackManager.get();
    CharacterInputController* controller = track ? track->characterController.get() : nullptr;
    // Only a life above 1 is changed, so a runner at 0 is not revived.
    if (controller && controller->currentLife() > 1) controller->SetCurrentLife(1);
}

bool SingleLifeRun::OnRunEnd(GameState& state) {
    state.QuitToLoadout();
    return false;
}

}  // namespace trilane
