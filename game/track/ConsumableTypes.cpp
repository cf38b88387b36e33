/*
 * Makes the four power-up component types and their database known to the package registries. The
 * database goes to the asset registry under a string name, since it is an Asset and not a
 * component.
 */
#include "game/track/ConsumableTypes.h"

#include "game/track/CoinMagnet.h"
#include "game/track/ConsumableDatabase.h"
#include "game/track/ExtraLife.h"
#include "game/track/Invincibility.h"
#include "game/track/Score2Multiplier.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/assets/ComponentRegistry.h"

namespace trilane {

void RegisterConsumableTypes() {
    ComponentRegistry::Register<CoinMagnet>();
    ComponentRegistry::Register<Score2Multiplier>();
    ComponentRegistry::Register<Invincibility>();
    ComponentRegistry::Register<ExtraLife>();
    AssetRegistry::RegisterData<ConsumableDatabase>("ConsumableDatabase");
}

}  // namespace trilane
