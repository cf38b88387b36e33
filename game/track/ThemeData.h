#pragma once
// A theme: the zones of segment templates a run walks through, its collectibles and clouds, its
// look (sky, loadout ground, fog) and its shop price. A data asset loaded from a "themes/..."
// package; its templates belong to the package, which lives as long as the process.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/Sprite.h"

namespace trilane {

class TrackSegment;

// Segment templates that follow each other for `length` world units.
struct ThemeZone {
    int length = 0;                             // world units before the next zone begins
    std::vector<Ref<TrackSegment>> prefabList;  // segment templates of the zone

    void Fields(FieldVisitor& v);
};

class ThemeData final : public Asset {
public:
    std::string themeName;  // key in the registry and in the player's owned themes
    int cost = 0;           // coins
    int premiumCost = 0;    // premium currency
    std::shared_ptr<Sprite> themeIcon;
    std::vector<ThemeZone> zones;               // in order of appearance; after the last, the first again
    Ref<GameObject> collectiblePrefab;          // coin template for the coin pool
    Ref<GameObject> premiumCollectible;         // premium collectible template
    std::vector<Ref<GameObject>> cloudPrefabs;  // decorative cloud templates
    Vector3 cloudMinimumDistance{0, 20, 15};    // x, y: base offsets of a cloud; z: least gap between clouds
    Vector3 cloudSpread{5, 0, 1};               // random spread around those values, per axis
    int cloudNumber = 10;                       // clouds kept alive
    std::shared_ptr<Mesh> skyMesh;              // sky during the run
    std::shared_ptr<Mesh> UIGroundMesh;         // ground under the character on the loadout screen
    Color fogColor{0.8f, 0.85f, 0.9f, 1.0f};    // scene fog during the run

    // What a theme may hold. The shipped themes have 2 zones of 4 segments, 2 cloud templates and
    // 10 clouds; the limits are far above that and keep the work of setting up a run, and of
    // placing one segment, small.
    static constexpr size_t k_MaxZones = 64;
    static constexpr size_t k_MaxSegmentsPerZone = 64;
    static constexpr size_t k_MaxCloudPrefabs = 16;
    static constexpr int k_MaxCloudNumber = 100;

    void Fields(FieldVisitor& v);
    // Why a run could not be laid out with this theme (counts above the limits, a cloud number
    // outside 0..k_MaxCloudNumber, a segment TrackSegment::TemplateProblem refuses), or "" when it
    // can. A loaded theme that fails is not loaded (see AssetRegistry::RegisterData).
    std::string Validate() const;
};

}  // namespace trilane
