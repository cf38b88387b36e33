#pragma once
// A challenge run that ends as a death once the track's total distance reaches a length, and
// goes back to the loadout without a game-over screen (no currencies, no high score).
#include "game/flow/Modifier.h"

namespace trilane {

class LimitedLengthRun : public Modifier {
public:
    float distance;  // metres (world units) of the run

    explicit LimitedLengthRun(float dist) : distance(dist) {}
    void OnRunTick(GameState& state) override;
    bool OnRunEnd(GameState& state) override;
};

}  // namespace trilane
