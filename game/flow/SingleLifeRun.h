#pragma once
// A challenge run with one life: any extra life is taken back at the end of the next run-state
// tick, and the run goes back to the loadout without a game-over screen.
#include "game/flow/Modifier.h"

namespace trilane {

class SingleLifeRun : public Modifier {
public:
    void OnRunTick(GameState& state) override;
    bool OnRunEnd(GameState& state) override;
};

}  // namespace trilane
