#include "game/track/ThemeData.h"

#include "game/track/TrackSegment.h"

namespace trilane {

void ThemeZone::Fields(FieldVisitor& v) {
    v("length", length);
    v("prefabList", prefabList);
}

void ThemeData::Fields(FieldVisitor& v) {
    v("themeName", themeName);
    v("cost", cost);
    v("premiumCost", premiumCost);
    v("themeIcon", themeIcon);
    v("zones", zones);
    v("collectiblePrefab", collectiblePrefab);
    v("premiumCollectible", premiumCollectible);
    v("cloudPrefabs", cloudPrefabs);
    v("cloudMinimumDistance", cloudMinimumDistance);
    v("cloudSpread", cloudSpread);
    v("cloudNumber", cloudNumber);
    v("skyMesh", skyMesh);
    v("UIGroundMesh", UIGroundMesh);
    v("fogColor", fogColor);
}

}  // namespace trilane
