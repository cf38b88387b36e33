/*
 * Default hooks: start and tick do nothing, and the end lets the game-over screen follow.
 */
#include "game/flow/Modifier.h"

namespace trilane {

void Modifier::OnRunStart(GameState&) {}

void Modifier::OnRunTick(GameState&) {}

bool Modifier::OnRunEnd(GameState&) { return true; }

}  // namespace trilane
