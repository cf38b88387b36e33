/*
 * Registers the theme asset under the literal name "ThemeData" and three track components by their
 * type alone, so that content using them can be loaded.
 */
#include "game/track/ThemeTypes.h"

#include "game/track/Coin.h"
#include "game/track/ThemeData.h"
#include "game/track/TrackSegment.h"
#include "game/track/WorldCurver.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/assets/ComponentRegistry.h"

namespace trilane {

void RegisterThemeTypes() {
    AssetRegistry::RegisterData<ThemeData>("ThemeData");
    ComponentRegistry::Register<TrackSegment>();
    ComponentRegistry::Register<Coin>();
    ComponentRegistry::Register<WorldCurver>();
}

}  // namespace trilane
