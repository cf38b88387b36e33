/*
 * Runs the track: it prepares a run, lays segments ahead of the runner, moves the runner along
 * them and fills them with obstacles, pick-ups and coins, with clouds overhead. Begin sets up
 * character, theme and pools, WaitToStart counts down, and StartMove then lets Update advance the
 * world. A segment goes from its pool to m_Segments, then to m_PastSegments, and back to its pool
 * once it is out of sight. Placement draws from the generator seeded in StartNewRun, so changing
 * the order of draws changes what a seed produces. ReleaseRun takes a run apart and must precede
 * the setup of the next.
 */
#include "game/track/TrackManager.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <ctime>

#include "game/character/Character.h"
#include "game/character/CharacterDatabase.h"
#include "game/character/CharacterInputController.h"
#include "game/character/Consumable.h"
#include "game/hooks/RunServices.h"
#include "game/progress/PlayerData.h"
#include "game/track/AllLaneObstacle.h"
#include "game/track/Coin.h"
#include "game/track/ConsumableDatabase.h"
#include "game/track/ThemeDatabase.h"
#include "platform/analytics/Analytics.h"
#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"

namespace trilane {
namespace {

const int s_StartHash = Animator::StringToHash("Start");

constexpr float k_CollectibleSpacing = 1.5f;   // world units between collectible positions
constexpr float k_LaneTestRadius = 0.4f;       // sphere that finds an obstacle in a lane
constexpr float k_CloudRemovalDistance = -50;  // clouds this far behind the character go
constexpr float k_RankDistance = 300;          // world units per rank milestone
constexpr size_t k_PastSegmentCapacity = 32;
// Chance of a power-up (premium collectible) in place of a coin: grows by k_PickupChanceGrowth
// times its scale for each whole second since the last one.
constexpr float k_PickupChanceGrowth = 0.5f;
// Worked example: 20 whole seconds after the last power-up the chance at each place is 20 * 0.5 *
// 0.001 = 0.01; the premium chance after the same time is a tenth of that.
constexpr float k_PowerupChanceScale = 0.001f;
constexpr float k_PremiumChanceScale = 0.0001f;
// A cloud's scale varies by up to half this share either way; its turn about the vertical is free.
constexpr float k_CloudScaleJitter = 0.5f;
constexpr float k_FullTurnDegrees = 360.0f;
// Collectible places on the longest segment a theme may hold.
constexpr int k_MaxCollectiblePlaces = static_cast<int>(TrackSegment::k_MaxWorldLength / k_CollectibleSpacing) + 1;

// Places SpawnCoinAndPowerup finds on a path of this length.
int CollectiblePlaces(float length) {
    // Places lie at 0, 1.5, 3 and so on, strictly below the length: a length of 4 has three, a
    // length of 3 has two. The comparison is made in floats before the cast, so a huge or NaN
    // length yields the cap and never an int conversion out of range.
    const float places = std::ceil(length / k_CollectibleSpacing);
    return places < static_cast<float>(k_MaxCollectiblePlaces) ? static_cast<int>(places) : k_MaxCollectiblePlaces;
}

// How far the segment's own box reaches in front of the plane through eye facing forward (unit).
float ReachInFront(const TrackSegment& segment, const Vector3& eye, const Vector3& forward) {
    const Bounds& box = segment.ownBounds();
    const Matrix4x4& toWorld = segment.transform()->localToWorldMatrix();
    // The farthest corner is found without visiting all eight: the centre's distance along
    // forward, plus each half extent times the share of its axis that points along forward. The
    // axes carry the segment's scale, and the absolute values make a mirrored axis count the same.
    // A negative result means the whole box is behind the eye's plane.
    const glm::mat3 axes(toWorld);
    return glm::dot(Vector3(toWorld * Vector4(box.center, 1.0f)) - eye, forward) +
           std::abs(glm::dot(axes[0], forward)) * box.extents.x + std::abs(glm::dot(axes[1], forward)) * box.extents.y +
           std::abs(glm::dot(axes[2], forward)) * box.extents.z;
}

// Low 32 bits of the local date and time in 100-nanosecond ticks since the start of year 1.
int ClockSeed() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    constexpr int64_t k_TicksFromYearOneTo1970 = 621355968000000000LL;
    // Nanoseconds divided by 100 are ticks; the zone offset comes in seconds, hence the ten
    // million ticks for each.
    const int64_t ticks = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100 +
                          static_cast<int64_t>(local.tm_gmtoff) * 10000000LL + k_TicksFromYearOneTo1970;
    // Cutting to 32 bits makes the value repeat after about 429 seconds, and the seed may come out
    // negative.
    return static_cast<int>(static_cast<uint32_t>(ticks));
}

}  // namespace

// Points at the registered manager without owning it; null while there is none.
TrackManager* TrackManager::s_Instance = nullptr;

TrackManager* TrackManager::instance() { return s_Instance; }

void TrackManager::Fields(FieldVisitor& v) {
    v("characterController", characterController);
    v("minSpeed", minSpeed);
    v("maxSpeed", maxSpeed);
    v("speedStep", speedStep);
    v("laneOffset", laneOffset);
    v("invincible", invincible);
    v("consumableDatabase", consumableDatabase);
    v("skyMeshFilter", skyMeshFilter);
    v("parallaxRoot", parallaxRoot);
    v("parallaxRatio", parallaxRatio);
}

void TrackManager::Awake() {
    // Room is set aside here so that adding segments during a run does not allocate, as long as no
    // more than 32 past segments wait for removal.
    m_Segments.reserve(k_DesiredSegmentCount + 1);
    m_PastSegments.reserve(k_PastSegmentCapacity);
}

void TrackManager::OnEnable() {
    // The first manager enabled stays registered; another one enabled later does not replace it.
    if (!s_Instance) {
        s_Instance = this;
        m_ScoreAccum = 0;
    }
}

void TrackManager::OnDestroy() {
    // The check keeps the destruction of an unregistered manager from clearing the registered one.
    if (s_Instance == this) s_Instance = nullptr;
}

int TrackManager::MultiplierForSpeed(float speed) const {
    // Grows in whole steps with speed. With speeds from 10 to 30 and a speedStep of 4, speed 20
    // gives 1 + floor(0.5 * 4) = 3, and top speed gives 5. The two speed limits must differ, since
    // their difference is the divisor.
    return 1 + static_cast<int>(std::floor((speed - minSpeed) / (maxSpeed - minSpeed) * static_cast<float>(speedStep)));
}

void TrackManager::StartMove(bool isRestart) {
    m_IsMoving = true;
    // Without isRestart the track goes on at the speed it had when it stopped.
    if (isRestart) m_Speed = minSpeed;
}

void TrackManager::StopMove() { m_IsMoving = false; }

void TrackManager::AddScore(int amount) {
    // The amount is widened before it is multiplied, so the product is formed in 64 bits, and the
    // sum stops at the end of the range instead of wrapping.
    m_Score = Mathf::SaturatingAdd(m_Score, static_cast<int64_t>(amount) * m_Multiplier);
}

// ---- starting and ending a run

void TrackManager::Begin() {
    if (m_Rerun) {
        // A rerun carries on with the character and theme already in place, so the other overload
        // does not look at these two arguments.
        Begin(nullptr, nullptr);
        return;
    }
    PlayerData* data = PlayerData::instance();
    if (!data) {
        Debug::LogError("TrackManager: no player data to start a run with");
        m_CannotRun = true;
        return;
    }
    // A choice the content cannot serve (a damaged save, a package that failed to load) must
    // not block every run: the player runs with what is owned and loaded.
    const std::string characterName = data->ChooseUsableCharacter(&CharacterDatabase::MayHave);
    const std::string themeName = data->ChooseUsableTheme(&ThemeDatabase::MayHave);
    // Either lookup can still come back null, because MayHave lets every theme name pass until its
    // database is loaded. The null is logged here and refused by the other overload.
    const Character* character = CharacterDatabase::GetCharacter(characterName);
    std::shared_ptr<ThemeData> theme = ThemeDatabase::GetThemeData(themeName);
    if (!character) Debug::LogError("TrackManager: no character named \"" + characterName + "\"");
    if (!theme) Debug::LogError("TrackManager: no theme named \"" + themeName + "\"");
    Begin(character, std::move(theme));
}

void TrackManager::Begin(const Character* characterTemplate, std::shared_ptr<ThemeData> theme) {
    CharacterInputController* controller = characterController.get();
    // Asked for on reruns too: the body carries the character model and receives the invincibility
    // at the end of the countdown.
    if (!controller || !controller->characterCollider) {
        Debug::LogError("TrackManager: no character controller with a collision body to run");
        m_CannotRun = true;
        return;
    }
    // Only a new run rebuilds anything; a rerun keeps its track, score and distance and goes
    // straight to the countdown.
    if (!m_Rerun) {
        if (!characterTemplate || !theme) {
            Debug::LogError("TrackManager: the run needs a character and a theme; nothing starts");
            m_CannotRun = true;
            return;
        }
        StartNewRun(characterTemplate, std::move(theme));
    }
    m_CannotRun = false;
    // A run that was abandoned while moving must not move during the countdown.
    m_IsMoving = false;
    // A rerun does not pass through StartNewRun, so the object is activated here before the
    // coroutine is started on it.
    gameObject()->SetActive(true);
    controller->Begin();
    StartCoroutine(WaitToStart());
}

void TrackManager::StartNewRun(const Character* characterTemplate, std::shared_ptr<ThemeData> theme) {
    CharacterInputController* controller = characterController.get();
    // Seeded before the first segment or cloud is drawn; a seed of -1 asks for a different track
    // each time, taken from the clock.
    Random::InitState(m_TrackSeed == -1 ? ClockSeed() : m_TrackSeed);
    // Leftovers of an earlier run go before anything new is made, since ReleaseRun destroys
    // whatever the lists, the pools and m_CharacterModel hold at that moment.
    if (!m_Segments.empty() || !m_PastSegments.empty() || m_CharacterModel) ReleaseRun();

    m_CurrentSegmentDistance = k_StartingSegmentDistance;
    m_TotalWorldDistance = 0;
    // What the previous run left must not change what a seed places. The power-up and premium
    // timers are the exception: they run on across runs until a pick-up is placed, or short runs
    // would hardly ever see one.
    m_PreviousSegment = -1;
    m_Speed = minSpeed;
    m_Multiplier = 1;
    // ReleaseRun leaves the controller inactive, so it is switched on again before SetupCharacter
    // works with it.
    controller->gameObject()->SetActive(true);

    SetupCharacter(characterTemplate);
    // Sets m_CurrentThemeData, which the coin pool, CoinsOnTrack and SendGameStart below all read.
    SetupTheme(std::move(theme));

    gameObject()->SetActive(true);
    controller->gameObject()->SetActive(true);
    controller->SetCoins(0);
    controller->SetPremium(0);
    m_Score = 0;
    m_ScoreAccum = 0;
    m_SafeSegementLeft = k_StartingSafeSegments;

    // The new pool is complete before the assignment destroys the old one. Its size covers the
    // most coins the theme's segments can hold at once, so coins are not instantiated in mid-run.
    if (GameObject* coin = m_CurrentThemeData->collectiblePrefab.get())
        Coin::coinPool = std::make_unique<Pooler>(coin, std::max(k_StartingCoinPoolSize, CoinsOnTrack()));
    else
        Debug::LogError("TrackManager: theme \"" + m_CurrentThemeData->themeName + "\" has no collectible");
    // Every pooled copy may be out on the track at once.
    PhysicsWorld::Get().ReserveForAll();
    // Makes room for one multiplier entry per kind of consumable, so that starting one during the
    // run finds it ready.
    if (const std::vector<Ref<Consumable>>* kinds = SpawnableConsumables()) modifyMultiply.Reserve(kinds->size());

    // Missions and analytics come last, when score, coins, character and theme belong to the new
    // run.
    if (PlayerData* data = PlayerData::instance()) data->StartRunMissions(this);
    SendGameStart();
}

void TrackManager::SetupCharacter(const Character* characterTemplate) {
    CharacterInputController* controller = characterController.get();
    // Begin refuses a run without a template, a controller or its body before it gets here.
    assert(characterTemplate && controller && controller->characterCollider);
    GameObject* model = Instantiate(*characterTemplate->gameObject(), Vector3(0.0f), QuaternionIdentity());
    // Parented without keeping the world pose, so the model follows the body at its own local
    // offset.
    model->transform()->SetParent(controller->characterCollider->transform(), false);
    m_CharacterModel = model;
    Character* character = model->GetComponent<Character>();
    PlayerData* data = PlayerData::instance();
    // Without player data -1 is passed, the value that SendGameStart reports as "none".
    character->SetupAccesory(data ? data->usedAccessory : -1);
    // Both references are in place before Init is called on the controller.
    controller->character = character;
    controller->trackManager = this;
    controller->Init();
    controller->CheatInvincible(invincible);
    // Taken after Init has placed the runner at its start, so the camera keeps the same offset
    // from the runner in every run.
    if (Camera* cam = Camera::main()) {
        // The pose is stored before the camera becomes the runner's child; ReleaseRun detaches the
        // camera and puts it back there.
        m_Camera = cam->transform();
        m_CameraHomePosition = m_Camera->position();
        m_CameraHomeRotation = m_Camera->rotation();
        m_Camera->SetParent(controller->transform(), true);
    }
}

void TrackManager::SetupTheme(std::shared_ptr<ThemeData> theme) {
    m_CurrentThemeData = std::move(theme);
    m_CurrentZone = 0;
    m_CurrentZoneDistance = 0;
    if (MeshFilter* sky = skyMeshFilter.get()) sky->sharedMesh = m_CurrentThemeData->skyMesh;
    RenderSettings::fogColor = m_CurrentThemeData->fogColor;
    RenderSettings::fog = true;
    PrefillClouds();
    PrefillSegments();
}

void TrackManager::PrefillSegments() {
    // Also empties the placement pool, so that nothing of the previous theme is counted as
    // reserved for this one.
    ClearSegmentPools();
    for (const ThemeZone& zone : m_CurrentThemeData->zones)
        for (const Ref<TrackSegment>& source : zone.prefabList) {
            if (!source) continue;
            // A template may be listed in several zones or twice in one; it still gets a single
            // pool, which TakeSegment finds by the template.
            const bool known = std::any_of(m_SegmentPools.begin(), m_SegmentPools.end(),
                                           [&](const SegmentPool& p) { return p.source == source; });
            if (known) continue;
            SegmentPool pool{source, {}};
            // Twice the starting number leaves room for extra copies that TakeSegment makes and
            // RecycleSegment later returns.
            pool.free.reserve(static_cast<size_t>(k_PooledCopiesPerTemplate) * 2);
            for (int i = 0; i < k_PooledCopiesPerTemplate; ++i) {
                GameObject* copy = Instantiate(*source->gameObject(), Vector3(0.0f), QuaternionIdentity());
                copy->SetActive(false);
                TrackSegment* segment = copy->GetComponent<TrackSegment>();
                // Tells RecycleSegment which pool the copy goes back to.
                segment->pooledFrom = source;
                ReservePlaces(*segment);
                pool.free.emplace_back(segment);
            }
            m_SegmentPools.push_back(std::move(pool));
            PrefillObstacles(*source);
        }
    PrefillPickups();
}

// Sets aside child slots for the fullest load a segment can carry. With 3 obstacle positions and
// kinds that place at most 1 and 2 copies, the object root gets room for 3 * 2 = 6.
void TrackManager::ReservePlaces(TrackSegment& segment) {
    int perPlace = 0;
    for (const Ref<Obstacle>& kind : segment.possibleObstacles)
        if (const Obstacle* obstacle = kind.get()) perPlace = std::max(perPlace, obstacle->maxCopiesPerPlacement());
    if (Transform* root = segment.objectRoot.get())
        root->ReserveChildren(static_cast<int>(segment.obstaclePositions.size()) * perPlace);
    // A coin for each place along it (SpawnCoinAndPowerup).
    if (Transform* coins = segment.collectibleTransform.get())
        coins->ReserveChildren(CollectiblePlaces(segment.worldLength()));
    // A power-up and a premium pick-up at most (SpawnCoinAndPowerup).
    segment.transform()->ReserveChildren(2);
}

// An upper bound: each segment that can hold coins is taken to be the theme's longest, with a coin
// at every place. A longest path of 30 units has 20 places, so the result is 20 times
// k_SegmentsHoldingObstacles.
int TrackManager::CoinsOnTrack() const {
    int most = 0;
    for (const ThemeZone& zone : m_CurrentThemeData->zones)
        for (const Ref<TrackSegment>& source : zone.prefabList)
            if (source) most = std::max(most, CollectiblePlaces(source->MeasurePathLength()));
    return most * k_SegmentsHoldingObstacles;
}

void TrackManager::PrefillPickups() {
    // A segment gets at most one power-up and one premium pick-up: each placement zeroes the chance.
    if (const auto* powerups = SpawnableConsumables())
        for (const Ref<Consumable>& kind : *powerups)
            if (const Consumable* powerup = kind.get(); powerup && powerup->canBeSpawned)
                m_PlacementPool.Reserve(*powerup->gameObject(), k_SegmentsHoldingObstacles);
    if (const GameObject* premium = m_CurrentThemeData->premiumCollectible.get())
        m_PlacementPool.Reserve(*premium, k_SegmentsHoldingObstacles);
}

// Assumes that every position on every filled segment draws this same kind. Reserve tops up to a
// count of free copies, so a kind shared by several templates ends with the largest of their
// needs, not the sum.
void TrackManager::PrefillObstacles(const TrackSegment& source) {
    const int places = static_cast<int>(source.obstaclePositions.size());
    for (const Ref<Obstacle>& kind : source.possibleObstacles)
        if (const Obstacle* obstacle = kind.get())
            m_PlacementPool.Reserve(*obstacle->gameObject(),
                                    k_SegmentsHoldingObstacles * places * obstacle->maxCopiesPerPlacement());
}

// Destroys only the copies at rest. Segments on the track are held by m_Segments and
// m_PastSegments, and ReleaseRun deals with those.
void TrackManager::ClearSegmentPools() {
    for (SegmentPool& pool : m_SegmentPools)
        for (Ref<TrackSegment>& segment : pool.free)
            if (segment) Destroy(segment->gameObject());
    m_SegmentPools.clear();
    m_PlacementPool.Clear();
}

// Returns an active segment at the origin; the caller places it. The source must not be null. A
// free copy is preferred, the last one returned first, and a new one is made when the pool is
// empty.
TrackSegment* TrackManager::TakeSegment(const TrackSegment* source) {
    for (SegmentPool& pool : m_SegmentPools) {
        if (pool.source.get() != source) continue;
        while (!pool.free.empty()) {
            TrackSegment* segment = pool.free.back().get();
            // Taken off the list before the null check, so dead entries are dropped on the way.
            pool.free.pop_back();
            if (!segment) continue;  // gone with its scene
            // The pose a new copy would have, so that its path measures the same to the last bit.
            Transform* tr = segment->transform();
            tr->SetPositionAndRotation(Vector3(0.0f), QuaternionIdentity());
            // SpawnNewSegment may have left a mirrored scale on the segment and its object root,
            // so both are reset before the copy is measured and placed again.
            tr->SetLocalScale(source->transform()->localScale());
            if (Transform* root = segment->objectRoot.get()) root->SetLocalScale(Vector3(1.0f));
            segment->gameObject()->SetActive(true);
            return segment;
        }
        // More of one template than the pool was made for: one more copy, kept afterwards.
        GameObject* copy = Instantiate(*source->gameObject(), Vector3(0.0f), QuaternionIdentity());
        TrackSegment* segment = copy->GetComponent<TrackSegment>();
        segment->pooledFrom = pool.source;
        return segment;
    }
    // No pool exists for this template. The copy gets no pooledFrom here, so RecycleSegment will
    // not put it in a pool.
    GameObject* copy = Instantiate(*source->gameObject(), Vector3(0.0f), QuaternionIdentity());
    return copy->GetComponent<TrackSegment>();
}

void TrackManager::RecycleSegment(TrackSegment* segment) {
    for (SegmentPool& pool : m_SegmentPools) {
        // An unset pooledFrom is ruled out first, or it could match a pool whose template
        // reference has itself become null.
        if (!segment->pooledFrom || pool.source != segment->pooledFrom) continue;
        // Runs while the segment is still active and its manager is still set; both are undone
        // only afterwards.
        segment->ClearPlaced();
        segment->manager = nullptr;
        segment->gameObject()->SetActive(false);
        pool.free.emplace_back(segment);
        return;
    }
    // Reached by segments that belong to none of the pools.
    segment->Cleanup();
}

void TrackManager::PrefillClouds() {
    // A cloud rests by being a child of this inactive store, so moving it under parallaxRoot is
    // enough to show it. The store is made once and reused by later runs.
    if (!m_CloudStore) {
        GameObject* store = GameObject::Create("CloudStore", transform());
        store->SetActive(false);
        m_CloudStore = store->transform();
    }
    const auto& templates = m_CurrentThemeData->cloudPrefabs;
    const int perTemplate = std::max(m_CurrentThemeData->cloudNumber, 0);
    // The lists run parallel to cloudPrefabs: a missing template keeps its empty list, so a
    // template's index is also the index of its list.
    m_FreeClouds.assign(templates.size(), {});
    m_CloudOrigins.clear();
    m_CloudOrigins.reserve(templates.size() * static_cast<size_t>(perTemplate));
    // Enough of every template for a full sky of it, so that no cloud is made while running.
    for (size_t t = 0; t < templates.size(); ++t) {
        if (!templates[t]) continue;
        m_FreeClouds[t].reserve(static_cast<size_t>(perTemplate));
        for (int i = 0; i < perTemplate; ++i) {
            GameObject* cloud = Instantiate(*templates[t], m_CloudStore.get());
            // Remembers which list the cloud belongs to; RecycleClouds looks it up by the cloud
            // itself.
            m_CloudOrigins.push_back({cloud, static_cast<int>(t)});
            m_FreeClouds[t].emplace_back(cloud);
        }
    }
}

void TrackManager::SendGameStart() const {
    const CharacterInputController* controller = characterController.get();
    const Character* character = controller->character.get();
    const PlayerData* data = PlayerData::instance();
    const int used = data ? data->usedAccessory : -1;
    std::string accessory = "none";
    // Negative values are ruled out before the cast to size_t, which would turn them into huge
    // indices. An index past the end or an empty slot leaves "none".
    if (used >= 0 && static_cast<size_t>(used) < character->accessories.size() && character->accessories[used])
        accessory = character->accessories[static_cast<size_t>(used)]->accessoryName;
    Analytics::CustomEvent(
        "game_start",
        {{"theme", m_CurrentThemeData->themeName}, {"character", character->characterName}, {"accessory", accessory}});
}

Routine TrackManager::WaitToStart() {
    CharacterInputController* controller = characterController.get();
    if (Character* character = controller->character.get())
        if (Animator* animator = character->animator.get()) animator->Play(s_StartHash);
    m_TimeToStart = k_CountdownToStartLength;
    // The loop ends on the first value below zero; the fixed -1 set after it keeps the last
    // frame's remainder from showing.
    while (m_TimeToStart >= 0) {
        co_await NextFrame{};
        m_TimeToStart -= Time::deltaTime() * k_CountdownSpeed;
    }
    m_TimeToStart = -1.0f;
    // Fetched again because the controller may have been destroyed during the waits.
    controller = characterController.get();
    if (!controller) co_return;
    // A rerun resumes among obstacles already placed, hence the spell of invincibility; a new run
    // relies on the segments that m_SafeSegementLeft keeps empty.
    if (m_Rerun && controller->characterCollider)
        controller->characterCollider->SetInvincible(k_RerunInvincibleSeconds);
    controller->StartRunning();
    // Speed starts from minSpeed on reruns too, whatever it was before the stop.
    StartMove(true);
}

void TrackManager::End() { ReleaseRun(); }

void TrackManager::ReleaseRun() {
    // Segments on the track are destroyed here, not returned to the pools, because the pools
    // themselves are emptied next.
    for (auto& segment : m_Segments)
        if (segment) Destroy(segment->gameObject());
    for (auto& segment : m_PastSegments)
        if (segment) Destroy(segment->gameObject());
    ClearSegmentPools();
    m_Segments.clear();
    m_PastSegments.clear();

    CharacterInputController* controller = characterController.get();
    if (controller) controller->End();
    gameObject()->SetActive(false);

    if (GameObject* model = m_CharacterModel.get()) Destroy(model);
    m_CharacterModel = nullptr;
    if (Transform* cam = m_Camera.get()) {
        // Detached before the controller is switched off below, since a camera still under it
        // would go inactive with it.
        cam->SetParent(nullptr, true);
        cam->SetPositionAndRotation(m_CameraHomePosition, m_CameraHomeRotation);
    }
    m_Camera = nullptr;
    if (controller) {
        controller->character = nullptr;
        controller->gameObject()->SetActive(false);
    }

    if (Transform* root = parallaxRoot.get())
        for (int i = 0; i < root->childCount(); ++i) Destroy(root->GetChild(i)->gameObject());
    for (auto& list : m_FreeClouds)
        for (auto& cloud : list)
            if (cloud) Destroy(cloud.get());
    // Keeps one list per template but empties each, so no reference to a destroyed cloud remains.
    m_FreeClouds.assign(m_FreeClouds.size(), {});
    m_CloudOrigins.clear();

    if (controller && controller->inventory) {
        Consumable* held = controller->inventory.get();
        if (PlayerData* data = PlayerData::instance()) {
            // A consumable still held at the end goes back into the player's stock; the count
            // stops at its maximum instead of wrapping.
            int32_t& count = data->consumables[held->GetConsumableType()];
            count = Mathf::SaturatingAdd(count, 1);
        }
        // A copy made for the run goes; a template the loadout pointed at stays.
        if (held->gameObject()->isLive()) Destroy(held->gameObject());
        controller->inventory = nullptr;
    }
}

// ---- per frame

void TrackManager::Update() {
    // Nothing happens until a run has set a theme, or when the controller is gone.
    if (!m_CurrentThemeData || !characterController) return;
    // Refills the queue before anything moves, because AdvanceWorld takes m_Segments.front()
    // without checking. This also runs while the track stands still, so the road is there during
    // the countdown.
    while (m_Segments.size() < static_cast<size_t>(k_DesiredSegmentCount)) {
        const size_t before = m_Segments.size();
        SpawnNewSegment();
        // No growth means that the draw gave no usable template. Leaving here keeps the loop from
        // spinning forever; the error is logged once although the attempt is repeated each frame.
        if (m_Segments.size() == before) {
            if (!m_LoggedNoSegments)
                Debug::LogError("TrackManager: theme \"" + m_CurrentThemeData->themeName +
                                "\" gives no segment to place");
            m_LoggedNoSegments = true;
            m_CannotRun = true;
            return;
        }
    }
    TopUpClouds();
    if (!m_IsMoving) return;

    // Moves with the speed and scores with the multiplier worked out in the previous frame; both
    // are brought up to date afterwards.
    AdvanceWorld(m_Speed * Time::deltaTime());
    PowerupSpawnUpdate();
    UpdateSpeedAndMultiplier();
    CheckRankMilestone();
    if (PlayerData* data = PlayerData::instance()) data->UpdateMissions(this);
    // The hook is optional and may be empty.
    if (const auto& updateVolumes = RunServices::hooks().updateVolumes) updateVolumes(speedRatio());
}

void TrackManager::AdvanceWorld(float step) {
    m_ScoreAccum += step;
    m_CurrentZoneDistance += step;
    // Score counts whole units and carries the fraction over: 0.75 left from before plus a step of
    // 0.5 makes 1.25, which scores 1 times the multiplier and keeps 0.25.
    const int whole = static_cast<int>(std::floor(m_ScoreAccum));
    if (whole != 0) {
        AddScore(whole);
        m_ScoreAccum -= static_cast<float>(whole);
    }
    m_TotalWorldDistance += step;
    m_CurrentSegmentDistance += step;

    // At most one segment per frame: a long step leaves the rest for the frames that follow.
    if (m_CurrentSegmentDistance > m_Segments.front()->worldLength()) {
        // Subtracts the length instead of setting zero, so no distance is lost: 30.5 on a segment
        // of length 30 starts the next one at 0.5. The queue must hold at least two segments, or
        // none would be left at the front.
        m_CurrentSegmentDistance -= m_Segments.front()->worldLength();
        m_PastSegments.push_back(m_Segments.front());
        m_Segments.erase(m_Segments.begin());
    }

    TrackSegment* current = m_Segments.front().get();
    Vector3 pos;
    Quaternion rot;
    current->GetPointAtInWorldUnit(m_CurrentSegmentDistance, pos, rot);
    // The threshold is compared with a squared length, so it must be given as a square too: 10000
    // would mean 100 units from the origin.
    const bool recentre = glm::dot(pos, pos) > k_FloatingOriginThreshold;

    Transform* character = characterController->transform();
    // Done before the runner moves, because the step is measured from its old position. When the
    // world is recentred the clouds take the same shift: a runner going from z 100 to 101 with a
    // ratio of 0.5 moves them by 0.5 - 101 = -100.5.
    if (parallaxRoot) MoveClouds((pos - character->position()) * parallaxRatio - (recentre ? pos : Vector3(0.0f)));
    if (recentre) {
        // Both lists shift by the same amount, so the segments behind the runner stay joined to
        // those ahead.
        for (auto* list : {&m_Segments, &m_PastSegments})
            for (auto& segment : *list)
                if (segment) segment->transform()->SetPosition(segment->transform()->position() - pos);
        // Sampled again after the shift, which brings the runner back close to the origin.
        current->GetPointAtInWorldUnit(m_CurrentSegmentDistance, pos, rot);
    }
    character->SetRotation(rot);
    character->SetPosition(pos);

    // Uses the position after any recentring, as the clouds have already been shifted with the
    // world.
    RecycleClouds(pos.z);
    RemovePastSegments();
}

void TrackManager::RemovePastSegments() {
    // Visibility is judged from the camera; without one the runner's own position and facing
    // serve, with a near plane at 0.
    const Camera* view = m_Camera ? m_Camera->gameObject()->GetComponent<Camera>() : nullptr;
    const Transform* eye = view ? view->transform() : characterController->transform();
    const float nearPlane = view ? view->nearClipPlane : 0.0f;
    // The newest segment out of sight takes the older ones with it: they lie farther back along
    // the track, even where it turns round so that one of them comes to lie in front again.
    size_t passed = 0;  // the oldest `passed` past segments go
    // Searches from newest to oldest. With five past segments, if indices 4 and 3 still reach into
    // view and 2 does not, passed becomes 3 and indices 0 to 2 go.
    for (size_t i = m_PastSegments.size(); i-- > 0;) {
        const TrackSegment* segment = m_PastSegments[i].get();
        if (segment && ReachInFront(*segment, eye->position(), eye->forward()) < nearPlane) {
            passed = i + 1;
            break;
        }
    }
    for (size_t i = 0; i < passed; ++i)
        if (TrackSegment* segment = m_PastSegments[i].get()) RecycleSegment(segment);
    m_PastSegments.erase(m_PastSegments.begin(), m_PastSegments.begin() + static_cast<std::ptrdiff_t>(passed));
    // Also drops entries among the remaining ones whose segment was destroyed elsewhere.
    std::erase_if(m_PastSegments, [](const Ref<TrackSegment>& segment) { return !segment; });
}

void TrackManager::PowerupSpawnUpdate() {
    // Reached only while the track moves, so countdowns and stops do not raise the chances.
    m_TimeSincePowerup += Time::deltaTime();
    m_TimeSinceLastPremium += Time::deltaTime();
}

void TrackManager::UpdateSpeedAndMultiplier() {
    // May overshoot maxSpeed by one frame's gain, as players have always seen it.
    if (m_Speed < maxSpeed)
        m_Speed += k_Acceleration * Time::deltaTime();
    else
        m_Speed = maxSpeed;
    // The chain is applied to a value computed afresh from speed, so its effect does not build up
    // from frame to frame: a base of 3 with one doubler stays at 6.
    m_Multiplier = modifyMultiply.Apply(MultiplierForSpeed(m_Speed));
}

void TrackManager::CheckRankMilestone() {
    PlayerData* data = PlayerData::instance();
    if (!data) return;
    // Held at the top of the range, the next mark is further than any run goes: nothing more is
    // raised or saved.
    const int32_t next = Mathf::SaturatingAdd(data->rank, 1);
    // With rank 4 the next mark is 5 * 300 = 1500 units. At most one rank is gained per frame; a
    // player already far past several marks gains them over the following frames.
    if (m_TotalWorldDistance <= static_cast<float>(next) * k_RankDistance) return;
    data->rank = next;
    data->Save();
    // The parameter list is kept between events and only the value of its first entry is
    // rewritten, so the rank must stay first.
    m_RankEvent.front().value = static_cast<int32_t>(data->rank);
    Analytics::CustomEvent("level_complete", m_RankEvent);
}

// ---- clouds

void TrackManager::TopUpClouds() {
    Transform* root = parallaxRoot.get();
    const ThemeData* theme = m_CurrentThemeData.get();
    if (!root || !theme || theme->cloudPrefabs.empty()) return;
    while (root->childCount() < theme->cloudNumber) {
        // The last child is taken as the farthest cloud. With the default settings and that cloud
        // at z 40, the next one lands at 55, give or take 0.5.
        const float lastZ = root->childCount() == 0
                                ? 0.0f
                                : root->GetChild(root->childCount() - 1)->position().z + theme->cloudMinimumDistance.z;
        const int pick = Random::Range(0, static_cast<int>(theme->cloudPrefabs.size()));
        GameObject* cloud = TakeCloud(pick);
        // A missing template ends the filling for this frame; the next frame draws again.
        if (!cloud) return;
        Transform* tr = cloud->transform();
        tr->SetParent(root, false);
        // Each number is drawn in a statement of its own. C++ leaves the order in which call
        // arguments are evaluated open, so draws inside the Vector3 call could land on different
        // axes.
        const float r1 = Random::value();
        const float r2 = Random::value();
        const float r3 = Random::value();
        tr->SetLocalPosition(Vector3(theme->cloudMinimumDistance.x + (r3 - 0.5f) * theme->cloudSpread.x,
                                     theme->cloudMinimumDistance.y + (r1 - 0.5f) * theme->cloudSpread.y,
                                     lastZ + (r2 - 0.5f) * theme->cloudSpread.z));
        const float r4 = Random::value();
        // Starts from the template's scale, not the cloud's, so reuse does not compound the
        // variation: the factor lies between 0.75 and 1.25 each time.
        tr->SetLocalScale(theme->cloudPrefabs[static_cast<size_t>(pick)]->transform()->localScale() *
                          (1.0f + (r4 - 0.5f) * k_CloudScaleJitter));
        const float r5 = Random::value();
        tr->SetLocalRotation(EulerToQuaternion(Vector3(0.0f, r5 * k_FullTurnDegrees, 0.0f)));
    }
}

// Gives null only when the template itself is gone; otherwise a free copy or a new one, which the
// caller has to parent.
GameObject* TrackManager::TakeCloud(int templateIndex) {
    assert(templateIndex >= 0 && static_cast<size_t>(templateIndex) < m_FreeClouds.size());
    auto& free = m_FreeClouds[static_cast<size_t>(templateIndex)];
    while (!free.empty()) {
        GameObject* cloud = free.back().get();
        free.pop_back();
        if (cloud) return cloud;
    }
    const GameObject* source = m_CurrentThemeData->cloudPrefabs[static_cast<size_t>(templateIndex)].get();
    if (!source) return nullptr;
    GameObject* cloud = Instantiate(*source);
    // A cloud made late is recorded too, or RecycleClouds would find no list to return it to.
    m_CloudOrigins.push_back({cloud, templateIndex});
    return cloud;
}

void TrackManager::MoveClouds(const Vector3& difference) {
    Transform* root = parallaxRoot.get();
    // What SetPosition does for each cloud, with the root's matrix inverted once: moving a cloud
    // leaves the root where it is.
    const Matrix4x4 toRoot = root->worldToLocalMatrix();
    for (int i = 0; i < root->childCount(); ++i) {
        Transform* cloud = root->GetChild(i);
        // The 1 in the fourth component makes the root's translation count, as it must for a
        // position.
        cloud->SetLocalPosition(Vector3(toRoot * Vector4(cloud->position() + difference, 1.0f)));
    }
}

void TrackManager::RecycleClouds(float characterZ) {
    Transform* root = parallaxRoot.get();
    if (!root || m_CurrentThemeData->cloudPrefabs.empty() || !m_CloudStore) return;
    // Runs backwards because reparenting a cloud takes it out of the root's children and moves the
    // later ones down.
    for (int i = root->childCount() - 1; i >= 0; --i) {
        Transform* cloud = root->GetChild(i);
        // With the runner at z 100 a cloud at 45 is 55 behind and goes, while one at 50 is exactly
        // at the limit and stays.
        if (cloud->localPosition().z - characterZ >= k_CloudRemovalDistance) continue;
        cloud->SetParent(m_CloudStore.get(), false);
        for (const CloudOrigin& origin : m_CloudOrigins)
            if (origin.cloud.get() == cloud->gameObject()) {
                m_FreeClouds[static_cast<size_t>(origin.templateIndex)].emplace_back(cloud->gameObject());
                break;
            }
    }
}

// ---- segments and what they carry

void TrackManager::SpawnNewSegment() {
    // Adds one segment to the end of the queue, or returns without adding any, which Update
    // detects by the unchanged size.
    ThemeData* theme = m_CurrentThemeData.get();
    if (!theme || theme->zones.empty()) return;
    // Guards against an index left over from a theme with more zones.
    if (m_CurrentZone < 0 || static_cast<size_t>(m_CurrentZone) >= theme->zones.size()) m_CurrentZone = 0;
    // The zone distance grows with what has been run, not with what has been laid. The switch
    // therefore affects the next segment placed, while those already queued still come from the
    // old zone.
    if (static_cast<float>(theme->zones[static_cast<size_t>(m_CurrentZone)].length) < m_CurrentZoneDistance) {
        m_CurrentZone = (m_CurrentZone + 1) % static_cast<int>(theme->zones.size());
        m_CurrentZoneDistance = 0;
    }
    const auto& templates = theme->zones[static_cast<size_t>(m_CurrentZone)].prefabList;
    if (templates.empty()) return;
    const int count = static_cast<int>(templates.size());
    int index = Random::Range(0, count);
    // Avoids the same index twice in a row: with four templates, drawing 3 after 3 gives 0. With a
    // single template the remainder leads back to 0, so the repeat is allowed.
    if (index == m_PreviousSegment) index = (index + 1) % count;
    m_PreviousSegment = index;
    const TrackSegment* source = templates[static_cast<size_t>(index)].get();
    if (!source) return;

    TrackSegment* segment = TakeSegment(source);
    Vector3 exitPos;
    Quaternion exitRot;
    // The first segment starts at the manager's own pose; each later one starts where the last one
    // ends.
    if (m_Segments.empty()) {
        exitPos = transform()->position();
        exitRot = transform()->rotation();
    } else {
        m_Segments.back()->GetPointAt(1.0f, exitPos, exitRot);
    }
    segment->PlaceEntryAt(exitPos, exitRot);
    Transform* tr = segment->transform();
    segment->manager = this;

    const float mirror = Random::value() > 0.5f ? -1.0f : 1.0f;
    // Half of the segments are flipped sideways for variety. The object root gets the inverse
    // factor, and -1 * (1 / -1) = 1, so what hangs under it is not mirrored.
    tr->SetLocalScale(Vector3(mirror, 1.0f, 1.0f));
    segment->objectRoot->SetLocalScale(Vector3(1.0f / mirror, 1.0f, 1.0f));

    // Safe segments stay free of coins and pick-ups as well, since those are placed from within
    // SpawnObstacle.
    if (m_SafeSegementLeft > 0)
        --m_SafeSegementLeft;
    else
        SpawnObstacle(segment);
    m_Segments.emplace_back(segment);
}

void TrackManager::SpawnObstacle(TrackSegment* segment) {
    const auto& kinds = segment->possibleObstacles;
    if (!kinds.empty())
        for (float t : segment->obstaclePositions)
            if (Obstacle* kind = kinds[static_cast<size_t>(Random::Range(0, static_cast<int>(kinds.size())))].get())
                kind->Spawn(segment, t);
    // Has to follow the obstacles: the lane test there finds a free lane by looking for their
    // colliders.
    SpawnCoinAndPowerup(segment);
}

void TrackManager::SpawnCoinAndPowerup(TrackSegment* segment) {
    // Only the starting lane is random. It is carried from place to place, so coins form a line
    // that changes lane only where an obstacle blocks it.
    int lane = Random::Range(0, k_LaneCount);
    // The chance is fixed for the whole segment and counts whole seconds only: less than two
    // seconds since the last pick-up counts as one or none.
    float powerupChance = Mathf::Clamp01(std::floor(m_TimeSincePowerup) * k_PickupChanceGrowth * k_PowerupChanceScale);
    float premiumChance =
        Mathf::Clamp01(std::floor(m_TimeSinceLastPremium) * k_PickupChanceGrowth * k_PremiumChanceScale);
    const std::vector<Ref<Consumable>>* powerups = SpawnableConsumables();
    const int obstacleMask = LayerMask::Bit(LayerMask::k_Obstacle);

    // Counted in whole places: a distance summed in floats stops growing on a long enough
    // segment. Loaded themes hold no segment longer than TrackSegment::k_MaxWorldLength; the cap
    // keeps a segment made in code to the same number of places.
    const float length = segment->worldLength();
    for (int place = 0; place < k_MaxCollectiblePlaces; ++place) {
        const float d = static_cast<float>(place) * k_CollectibleSpacing;
        // Written as a negation so that a NaN length, for which every comparison is false, ends
        // the loop at once.
        if (!(d < length)) break;
        Vector3 point;
        Quaternion rot;
        segment->GetPointAtInWorldUnit(d, point, rot);
        const Vector3 right = rot * Vector3(1, 0, 0);
        int tested = lane;
        Vector3 candidate = point + (static_cast<float>(tested - k_MiddleLane) * laneOffset) * right;
        bool blocked = false;
        while (Physics::CheckSphere(candidate, k_LaneTestRadius, obstacleMask)) {
            // Tries the next lane and wraps round after the last. Coming back to the starting lane
            // means that all are blocked; the place then stays empty and the line keeps its lane.
            tested = (tested + 1) % k_LaneCount;
            if (tested == lane) {
                blocked = true;
                break;
            }
            candidate = point + (static_cast<float>(tested - k_MiddleLane) * laneOffset) * right;
        }
        if (blocked) continue;
        lane = tested;

        if (Random::value() < powerupChance && powerups && !powerups->empty()) {
            const Consumable* pick =
                (*powerups)[static_cast<size_t>(Random::Range(0, static_cast<int>(powerups->size())))].get();
            // A pick that may not be spawned leaves the place empty and the timer running.
            // Otherwise the chance drops to zero, which stops a second power-up on this segment.
            if (pick && pick->canBeSpawned) {
                m_TimeSincePowerup = 0;
                powerupChance = 0;
                m_PlacementPool.Take(*pick->gameObject(), candidate, rot)
                    ->transform()
                    ->SetParent(segment->transform(), true);
            }
        } else if (Random::value() < premiumChance) {
            // The timer restarts even when the theme has no premium template; the place then stays
            // empty.
            m_TimeSinceLastPremium = 0;
            premiumChance = 0;
            if (const GameObject* premium = m_CurrentThemeData->premiumCollectible.get())
                m_PlacementPool.Take(*premium, candidate, rot)->transform()->SetParent(segment->transform(), true);
        } else if (Coin::coinPool) {
            // Coins hang under collectibleTransform, where ReservePlaces made room for them, while
            // the pick-ups above hang on the segment itself.
            Coin::coinPool->Get(candidate, rot)->transform()->SetParent(segment->collectibleTransform.get(), true);
        }
    }
}

const std::vector<Ref<Consumable>>* TrackManager::SpawnableConsumables() const {
    return consumableDatabase ? &consumableDatabase->consumbales : nullptr;
}

// ---- what the runner and the missions read

const std::string& TrackManager::themeName() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return m_CurrentThemeData ? m_CurrentThemeData->themeName : none;
}

bool TrackManager::TakeCoin(GameObject& coin) {
    // An object without a Coin component counts as an ordinary coin and goes to the pool if there
    // is one. The result tells the caller whether the coin was premium.
    const Coin* kind = coin.GetComponent<Coin>();
    const bool premium = kind && kind->isPremium;
    // Premium collectibles are made one by one, not taken from the coin pool.
    if (!premium && Coin::coinPool)
        Coin::coinPool->Free(&coin);
    else
        Destroy(&coin);
    return premium;
}

int TrackManager::runCoins() const {
    const CharacterInputController* runner = characterController.get();
    return runner ? runner->coins() : 0;
}

bool TrackManager::runnerSliding() const {
    const CharacterInputController* runner = characterController.get();
    return runner && runner->isSliding();
}

int TrackManager::BarriersUnderJump(uint64_t* ids, int capacity) {
    assert(capacity >= 0 && (ids || capacity == 0));
    const CharacterInputController* runner = characterController.get();
    const CharacterCollider* body = runner ? runner->characterCollider.get() : nullptr;
    // Reports nothing unless the runner is in a jump and has a collider to measure.
    if (!runner || !runner->isJumping() || !body || !body->collider()) return 0;
    const Vector3 size = body->collider()->size + k_JumpedBarrierProbeSizeOffset;
    // From the jumping body down by the enlarged height. Only the obstacle layer is asked, so
    // that coins and the runner's own box cannot take the few result slots.
    const Vector3 centre = body->transform()->position() - Vector3(0.0f, size.y * 0.5f, 0.0f);
    Collider* hits[k_JumpedBarrierProbeHits];
    // The box test takes half sizes, hence the factor 0.5. No more than k_JumpedBarrierProbeHits
    // colliders are returned, however many overlap.
    const int count = Physics::OverlapBoxNonAlloc(centre, size * 0.5f, hits, k_JumpedBarrierProbeHits,
                                                  LayerMask::Bit(LayerMask::k_Obstacle));
    int found = 0;
    for (int i = 0; i < count && found < capacity; ++i) {
        // The collider may sit on a child of the obstacle, so the search goes up through its
        // parents.
        const Obstacle* obstacle = hits[i]->gameObject()->GetComponentInParent<Obstacle>();
        // Only obstacles across all lanes count. One with two colliders inside the box puts its id
        // in twice, as duplicates are not filtered here.
        if (obstacle && dynamic_cast<const AllLaneObstacle*>(obstacle)) ids[found++] = obstacle->instanceId();
    }
    return found;
}

}  // namespace trilane
