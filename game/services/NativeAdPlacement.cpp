/*
 * Looks the loadout up afresh on each call, and answers false if the game manager, the "Loadout"
 * state or its inventory canvas cannot be found.
 */
#include "game/services/NativeAdPlacement.h"

#include "game/flow/GameManager.h"
#include "game/flow/LoadoutState.h"
#include "game/services/HideNative.h"
#include "platform/ui/Canvas.h"

namespace trilane {

bool LoadoutWantsNativeAd() {
    const GameManager* flow = GameManager::instance();
    const auto* loadout = flow ? dynamic_cast<const LoadoutState*>(flow->FindState("Loadout")) : nullptr;
    const Canvas* inventory = loadout ? loadout->inventoryCanvas.get() : nullptr;
    return inventory && inventory->isActiveAndEnabled() && HideNative::panelsUp() == 0;
}

}  // namespace trilane
