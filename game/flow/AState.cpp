/*
 * Exposes the base state's manager reference to the field visitor.
 */
#include "game/flow/AState.h"

#include "game/flow/GameManager.h"

namespace trilane {

void AState::Fields(FieldVisitor& v) { v("manager", manager); }

}  // namespace trilane
