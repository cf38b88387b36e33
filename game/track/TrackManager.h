#pragma once
// The heart of a run: keeps ten segments ahead of the character, moves the character along them,
// re-centres the world near the origin, raises speed and multiplier, turns distance into score,
// places obstacles, coins, premium collectibles and power-ups, drifts the clouds, counts rank
// milestones, and starts and ends the run. One per game scene, reached through instance().
// Segments, obstacles, coins and placed pick-ups come from pools and clouds are made once per run,
// so placing a segment makes no objects; a frame allocates only while the lists that hold them
// grow to their largest, and when a rank milestone is saved. Nothing it keeps grows with the
// length of the run.
#include <memory>
#include <vector>

#include "game/character/RunnerTrack.h"
#include "game/progress/MissionRun.h"
#include "game/track/MultiplierModifier.h"
#include "game/track/PlacementPool.h"
#include "game/track/ThemeData.h"
#include "game/track/TrackSegment.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshFilter.h"

namespace trilane {

class Character;
class CharacterInputController;
class Consumable;
class ConsumableDatabase;

class TrackManager : public RunnerTrack, public MissionRun {
    TRILANE_COMPONENT(TrackManager)
public:
    MultiplierModifier modifyMultiply;                       // rewrites the multiplier each frame (power-ups)
    Ref<CharacterInputController> characterController;       // the runner
    float minSpeed = 5.0f;                                   // world units per second at the start of a run
    float maxSpeed = 10.0f;                                  // speed ceiling
    int speedStep = 4;                                       // multiplier steps between minSpeed and maxSpeed
    float laneOffset = 1.0f;                                 // lateral distance between lane centres
    bool invincible = false;                                 // copied into the controller's cheat flag each run
    std::shared_ptr<ConsumableDatabase> consumableDatabase;  // power-ups that may appear on the track
    Ref<MeshFilter> skyMeshFilter;                           // receives the theme's sky mesh
    Ref<Transform> parallaxRoot;                             // parent of the clouds; may be absent
    float parallaxRatio = 0.5f;                              // share of the character's motion clouds follow

    static constexpr float k_FloatingOriginThreshold = 10000.0f;  // squared distance (100 units)
    static constexpr float k_CountdownToStartLength = 3.0f;
    static constexpr float k_CountdownSpeed = 1.5f;
    static constexpr float k_StartingSegmentDistance = 2.0f;
    static constexpr int k_StartingSafeSegments = 2;
    static constexpr int k_StartingCoinPoolSize = 256;
    static constexpr int k_DesiredSegmentCount = 10;
    // Segments that may hold obstacles and coins at once: the track ahead and the few passed ones
    // the camera still sees. Sizes the obstacle, pick-up and coin pools; more copies are made if a
    // run ever needs them.
    static constexpr int k_SegmentsHoldingObstacles = k_DesiredSegmentCount + 4;
    // Copies of each segment template made at the start of a run: about what a full track and the
    // segments behind the runner can hold, as no template follows itself. More are made if needed.
    static constexpr int k_PooledCopiesPerTemplate = k_DesiredSegmentCount / 2 + 2;
    static constexpr float k_Acceleration = 0.2f;
    // Seconds the runner is shielded once the countdown of a second chance is over.
    static constexpr float k_RerunInvincibleSeconds = 2.0f;
    // The box under a jumping runner in which all-lane barriers count as jumped: the body's box,
    // narrowed and reaching 2 units lower; and the most colliders one probe reads.
    static constexpr Vector3 k_JumpedBarrierProbeSizeOffset{-0.3f, 2.0f, -0.3f};
    static constexpr int k_JumpedBarrierProbeHits = 8;

    static TrackManager* instance();

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    // Starts a run with the player's character and theme from the databases, or resumes the run
    // after a second chance (isRerun: world, score and seed stay; the runner is shielded for k_RerunInvincibleSeconds
    // after the countdown). A new run seeds the shared generator (trackSeed, or the clock for -1)
    // and starts from a clean slate whatever the last run left, so a seed always lays the same
    // segments, obstacles and coin lines. Only the time since the last power-up and premium
    // pick-up carries over, so whether one replaces a coin also depends on the runs before (a
    // session from the same seed still repeats exactly). A chosen character or theme that the
    // loaded content lacks gives way to an owned one it has (PlayerData::ChooseUsableCharacter);
    // nothing starts, with a logged error, when no usable character or theme is left.
    void Begin();
    // The same with a given character template and theme (tests, benchmarks and tools that build
    // their content in code). On a rerun both are ignored and may be null. The theme is shared,
    // not copied; the template must outlive the run.
    void Begin(const Character* characterTemplate, std::shared_ptr<ThemeData> theme);
    // Destroys the segments, clouds and model, ends the active power-ups, gives the camera back
    // its place from before the run and returns an unused inventory power-up to the player's
    // stock (unsaved). The manager and the runner end inactive.
    void End();
    // isRestart also puts the speed back to minSpeed.
    void StartMove(bool isRestart = true);
    void StopMove() override;
    // amount world units of distance, times the current multiplier.
    void AddScore(int amount);
    void SpawnNewSegment();
    void SpawnObstacle(TrackSegment* segment);
    void SpawnCoinAndPowerup(TrackSegment* segment);
    void PowerupSpawnUpdate();
    Routine WaitToStart();

    int trackSeed() const { return m_TrackSeed; }
    void SetTrackSeed(int seed) { m_TrackSeed = seed; }
    float timeToStart() const override { return m_TimeToStart; }
    int score() const override { return m_Score; }
    int multiplier() const override { return m_Multiplier; }
    float worldDistance() const override { return m_TotalWorldDistance; }
    float speed() const override { return m_Speed; }
    // 0 at minSpeed, 1 at maxSpeed; not clamped.
    float speedRatio() const override { return (m_Speed - minSpeed) / (maxSpeed - minSpeed); }
    float laneWidth() const override { return laneOffset; }
    const std::string& themeName() const override;
    bool TakeCoin(GameObject& coin) override;
    int runCoins() const override;
    bool runnerSliding() const override;
    int BarriersUnderJump(uint64_t* ids, int capacity) override;
    // The segment the character is on; the list is never empty while the manager runs.
    TrackSegment* currentSegment() const { return m_Segments.at(0).get(); }
    const std::vector<Ref<TrackSegment>>& segments() const { return m_Segments; }
    ThemeData* currentTheme() const { return m_CurrentThemeData.get(); }
    bool isMoving() const override { return m_IsMoving; }
    // True since a Begin that could not start a run, and while the theme gives no segment to
    // place (both logged): no run moves until a Begin starts one. Lets a bot stop waiting.
    bool cannotRun() const { return m_CannotRun; }
    bool isRerun() const { return m_Rerun; }
    void SetIsRerun(bool rerun) { m_Rerun = rerun; }
    float currentSegmentDistance() const { return m_CurrentSegmentDistance; }
    // Segments already passed, oldest first. One goes, with all older ones, once the camera can
    // no longer see any part of it: its own box (TrackSegment::ownBounds) lies wholly behind the
    // camera's near plane (without a camera, behind the runner). So the ground under the camera
    // is always there, and nothing stays that it cannot see.
    const std::vector<Ref<TrackSegment>>& pastSegments() const { return m_PastSegments; }
    // The multiplier the speed alone gives: 1 + floor(speedRatio * speedStep), before the chain.
    int MultiplierForSpeed(float speed) const;
    // Copies of the obstacle and pick-up templates of the run's theme, made at its start.
    PlacementPool& placementPool() { return m_PlacementPool; }

private:
    static TrackManager* s_Instance;

    void StartNewRun(const Character* characterTemplate, std::shared_ptr<ThemeData> theme);
    void SetupCharacter(const Character* characterTemplate);
    void SetupTheme(std::shared_ptr<ThemeData> theme);
    void SendGameStart() const;
    void PrefillClouds();
    void TopUpClouds();
    GameObject* TakeCloud(int templateIndex);
    void AdvanceWorld(float step);
    void MoveClouds(const Vector3& difference);
    void RecycleClouds(float characterZ);
    void RemovePastSegments();
    // Coins the track can hold at once: a coin at every place of the longest template, on every
    // segment that may carry them.
    int CoinsOnTrack() const;
    // Copies of the theme's segment templates made ahead, at the start of a run, so that placing
    // a segment while running allocates nothing; the run's end destroys them with the track.
    void PrefillSegments();
    void PrefillObstacles(const TrackSegment& source);
    void PrefillPickups();
    // Room in a pooled segment's child lists for all that a placement may parent to it.
    static void ReservePlaces(TrackSegment& segment);
    void ClearSegmentPools();
    TrackSegment* TakeSegment(const TrackSegment* source);
    // Takes back a segment that is no longer needed, or destroys it when it has no pool.
    void RecycleSegment(TrackSegment* segment);
    void UpdateSpeedAndMultiplier();
    void CheckRankMilestone();
    void ReleaseRun();
    const std::vector<Ref<Consumable>>* SpawnableConsumables() const;

    float m_TimeToStart = -1.0f;
    int m_TrackSeed = -1;
    float m_CurrentSegmentDistance = 0;
    float m_TotalWorldDistance = 0;
    // The rank milestone's event, kept so that sending it allocates nothing.
    AnalyticsFields m_RankEvent{{"level_index", int32_t{0}}};
    bool m_IsMoving = false;
    float m_Speed = 0;
    float m_TimeSincePowerup = 0;
    float m_TimeSinceLastPremium = 0;
    int m_Multiplier = 1;
    std::vector<Ref<TrackSegment>> m_Segments;
    std::vector<Ref<TrackSegment>> m_PastSegments;
    int m_SafeSegementLeft = 0;
    std::shared_ptr<ThemeData> m_CurrentThemeData;
    int m_CurrentZone = 0;
    float m_CurrentZoneDistance = 0;
    int m_PreviousSegment = -1;
    int m_Score = 0;
    float m_ScoreAccum = 0;
    bool m_Rerun = false;

    // Clouds that fell behind wait here, inactive, to be placed again (one list per template of
    // the theme), so that the parallax layer allocates nothing while running.
    Ref<Transform> m_CloudStore;
    std::vector<std::vector<Ref<GameObject>>> m_FreeClouds;
    struct CloudOrigin {
        Ref<GameObject> cloud;
        int templateIndex;
    };
    std::vector<CloudOrigin> m_CloudOrigins;  // template of every cloud made this run
    // Inactive copies of each segment template of the pooled theme, ready to be placed.
    struct SegmentPool {
        Ref<TrackSegment> source;
        std::vector<Ref<TrackSegment>> free;
    };
    std::vector<SegmentPool> m_SegmentPools;
    PlacementPool m_PlacementPool;
    Ref<GameObject> m_CharacterModel;
    // Where the main camera stood before the run took it; given back by End.
    Ref<Transform> m_Camera;
    Vector3 m_CameraHomePosition{0.0f};
    Quaternion m_CameraHomeRotation{1, 0, 0, 0};
    bool m_LoggedNoSegments = false;
    bool m_CannotRun = false;
};

}  // namespace trilane
