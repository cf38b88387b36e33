/*
 * Maps a theme and its zones to named fields, and checks a filled theme against the limits a run
 * can cope with. Validate stops at the first problem and returns it as text, so an empty string
 * means that every check passed.
 */
#include "game/track/ThemeData.h"

#include <string>

#include "game/track/TrackSegment.h"

namespace trilane {
namespace {

// Gives, for example, "65 zones, more than the 64 a theme may have".
std::string TooMany(size_t count, const char* what, size_t limit) {
    return std::to_string(count) + " " + what + ", more than the " + std::to_string(limit) + " a theme may have";
}

}  // namespace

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

// The counts are checked before the contents they bound, so a zone with too many segments is
// refused before any of its templates is examined.
std::string ThemeData::Validate() const {
    if (zones.size() > k_MaxZones) return TooMany(zones.size(), "zones", k_MaxZones);
    for (size_t z = 0; z < zones.size(); ++z) {
        const auto& segments = zones[z].prefabList;
        if (segments.size() > k_MaxSegmentsPerZone)
            return "zone " + std::to_string(z) + ": " + TooMany(segments.size(), "segments", k_MaxSegmentsPerZone);
        // An empty reference is passed over here; the track manager skips such entries too when it
        // fills its pools.
        for (const Ref<TrackSegment>& segment : segments)
            if (segment)
                if (std::string why = segment->TemplateProblem(); !why.empty())
                    return "segment \"" + segment->gameObject()->name() + "\" of zone " + std::to_string(z) + ": " +
                           why;
    }
    if (cloudPrefabs.size() > k_MaxCloudPrefabs)
        return TooMany(cloudPrefabs.size(), "cloud templates", k_MaxCloudPrefabs);
    // Both ends are allowed: 0 and 100 pass, -1 and 101 do not.
    if (cloudNumber < 0 || cloudNumber > k_MaxCloudNumber)
        return "cloudNumber " + std::to_string(cloudNumber) + " is outside 0.." + std::to_string(k_MaxCloudNumber);
    return {};
}

}  // namespace trilane
