/*
 * Logs each change with the name of the state on the other side, or "nothing" where that pointer
 * is null.
 */
#include "game/flow/PlaceholderState.h"

#include "platform/core/Debug.h"

namespace trilane {

void PlaceholderState::Enter(AState* from) {
    Debug::Log("Entered the " + stateName + " state (placeholder) from " + (from ? from->GetName() : "nothing"));
}

void PlaceholderState::Exit(AState* to) {
    Debug::Log("Left the " + stateName + " state (placeholder) for " + (to ? to->GetName() : "nothing"));
}

}  // namespace trilane
