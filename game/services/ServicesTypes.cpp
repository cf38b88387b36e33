/*
 * Tells the package registries which service types they can create. Components are registered by
 * type alone, while the data asset also passes its name as a string, which renaming the class
 * would not change.
 */
#include "game/services/ServicesTypes.h"

#include "game/services/CrossPromoItem.h"
#include "game/services/CrossPromotionDataBase.h"
#include "game/services/MoreGamesButton.h"
#include "game/services/ScrolRectSnapLoop.h"
#include "game/services/ShowCrossPromInt.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/assets/ComponentRegistry.h"

namespace trilane {

void RegisterServicesTypes() {
    ComponentRegistry::Register<CrossPromoItem>();
    ComponentRegistry::Register<ScrolRectSnapLoop>();
    ComponentRegistry::Register<ShowCrossPromInt>();
    ComponentRegistry::Register<MoreGamesButton>();
    AssetRegistry::RegisterData<CrossPromotionDataBase>("CrossPromotionDataBase");
}

}  // namespace trilane
