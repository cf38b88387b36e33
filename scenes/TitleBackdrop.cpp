/*
 * Builds a fixed piece of world for the title from one theme package. Start launches the coroutine
 * Load, which waits for the package and hands the theme to Lay; a failed load ends there after a
 * log line, with nothing laid. Lay sets the sky mesh and the fog, then chains track segments exit
 * to entry and places clouds from a small table, all as children of this component's transform.
 */
#include "scenes/TitleBackdrop.h"

#include <algorithm>

#include "game/track/ThemeData.h"
#include "game/track/TrackSegment.h"
#include "platform/assets/AssetBundles.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSettings.h"

namespace trilane {
namespace {

// The road begins behind the camera so that it reaches the bottom of the screen.
constexpr float k_TrackStartZ = -12.0f;
constexpr float k_FirstCloudZ = 24.0f;
// Where each cloud sits within the theme's spread, across and up: fixed, so the view is the
// same at every start.
constexpr float k_CloudAcross[] = {0.15f, 0.85f, 0.4f, 0.65f};
constexpr float k_CloudUp[] = {0.7f, 0.3f, 0.9f, 0.5f};

}  // namespace

void TitleBackdrop::Fields(FieldVisitor& v) {
    v("themePackage", themePackage);
    v("segmentCount", segmentCount);
    v("cloudCount", cloudCount);
    v("sky", sky);
}

void TitleBackdrop::Start() { StartCoroutine(Load()); }

Routine TitleBackdrop::Load() {
    co_await AssetBundles::Initialize();
    auto request = AssetBundles::LoadAssetAsync<ThemeData>(themePackage, "themeData");
    co_await request;
    std::shared_ptr<ThemeData> theme = request->GetAsset<ThemeData>();
    if (!theme) {
        Debug::LogError("The title has no view of the world: the theme package \"" + themePackage + "\" did not load");
        co_return;
    }
    Lay(*theme);
}

void TitleBackdrop::Lay(const ThemeData& theme) {
    if (MeshFilter* filter = sky.get()) filter->sharedMesh = theme.skyMesh;
    RenderSettings::fogColor = theme.fogColor;
    if (!theme.zones.empty()) LaySegments(theme.zones.front());
    LayClouds(theme);
}

// exitPos and exitRot carry the joint along the road: a segment is placed with its entry there,
// then GetPointAt(1.0f) overwrites both with its far end. A null prefab is skipped without moving
// the joint, so it leaves no gap.
void TitleBackdrop::LaySegments(const ThemeZone& zone) {
    Vector3 exitPos(0.0f, 0.0f, k_TrackStartZ);
    Quaternion exitRot = QuaternionIdentity();
    const size_t count = zone.prefabList.size();
    // With 3 prefabs and 4 segments the indices run 0, 1, 2, 0. An empty list stops the loop
    // before the modulo could divide by zero.
    for (int i = 0; i < segmentCount && count > 0; ++i) {
        const TrackSegment* source = zone.prefabList[static_cast<size_t>(i) % count].get();
        if (!source) continue;
        auto* segment = Instantiate(*source->gameObject(), transform())->GetComponent<TrackSegment>();
        segment->PlaceEntryAt(exitPos, exitRot);
        segment->GetPointAt(1.0f, exitPos, exitRot);
    }
}

void TitleBackdrop::LayClouds(const ThemeData& theme) {
    if (theme.cloudPrefabs.empty()) return;
    // At least 1 unit apart in depth, so a theme with a zero distance does not stack its clouds.
    const float gap = std::max(theme.cloudMinimumDistance.z, 1.0f);
    for (int i = 0; i < cloudCount; ++i) {
        const GameObject* source = theme.cloudPrefabs[static_cast<size_t>(i) % theme.cloudPrefabs.size()].get();
        if (!source) continue;
        const size_t pattern = static_cast<size_t>(i) % std::size(k_CloudAcross);
        // The table's fractions are centred on the minimum distance: with a spread of 20, 0.15
        // across lands 7 units to the left of it.
        const Vector3 at(theme.cloudMinimumDistance.x + (k_CloudAcross[pattern] - 0.5f) * theme.cloudSpread.x,
                         theme.cloudMinimumDistance.y + (k_CloudUp[pattern] - 0.5f) * theme.cloudSpread.y,
                         k_FirstCloudZ + gap * static_cast<float>(i));
        Instantiate(*source, at, source->transform()->localRotation(), transform());
    }
}

}  // namespace trilane
