#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "game/character/CharacterDatabase.h"
#include "game/track/ConsumableDatabase.h"
#include "game/track/ExtraLife.h"
#include "game/track/SimpleBarricade.h"
#include "game/track/TrackManagerTestSupport.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace trilane::test {
namespace {

// Everything a segment carries, by name and world position, so two layouts can be compared.
void Describe(const Transform* t, std::ostringstream& out, int depth) {
    char pos[96];
    const Vector3 p = t->position();
    std::snprintf(pos, sizeof pos, " (%.3f, %.3f, %.3f)", p.x, p.y, p.z);
    out << std::string(static_cast<size_t>(depth), ' ') << t->gameObject()->name() << pos << "\n";
    for (int i = 0; i < t->childCount(); ++i) Describe(t->GetChild(i), out, depth + 1);
}

std::string Layout(const TrackManager& track) {
    std::ostringstream out;
    for (const auto& segment : track.segments()) {
        out << "scale " << segment->transform()->localScale().x << "\n";
        Describe(segment->transform(), out, 0);
    }
    return out.str();
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Descendants' world positions relative to the runner, by object id. The manager's own object and
// the clouds' root are empty holders that stay where the scene put them.
void RelativePositions(const Transform* t, const Vector3& origin, std::map<uint64_t, Vector3>& out) {
    if (!t->gameObject()->activeInHierarchy()) return;
    const std::string& name = t->gameObject()->name();
    if (name != "TrackManager" && name != "ParallaxRoot") out[t->gameObject()->instanceId()] = t->position() - origin;
    for (int i = 0; i < t->childCount(); ++i) RelativePositions(t->GetChild(i), origin, out);
}

// One segment as a line: template, mirroring, the obstacles by name, lane (-1..1) and distance
// along the segment, and the lane of the collectible at each 1.5-unit step (0 left, 1 centre,
// 2 right, '-' for none). Rounded and sorted, so that only what the draws decide shows.
std::string Summary(const TrackSegment& segment, float laneOffset) {
    const Vector3 origin = segment.transform()->position();
    const auto lane = [&](const Transform* t) {
        return static_cast<int>(std::lround((t->position().x - origin.x) / laneOffset));
    };
    const auto along = [&](const Transform* t) { return t->position().z - origin.z; };
    std::vector<std::string> obstacles;
    const Transform* objects = segment.objectRoot.get();
    for (int i = 0; i < objects->childCount(); ++i) {
        const Transform* o = objects->GetChild(i);
        if (o == segment.collectibleTransform.get()) continue;
        char at[48];
        std::snprintf(at, sizeof at, "@%d,%.1f", lane(o), along(o));
        obstacles.push_back(" " + o->gameObject()->name() + at);
    }
    std::sort(obstacles.begin(), obstacles.end());
    std::string coins(static_cast<size_t>(std::ceil(segment.worldLength() / 1.5f)), '-');
    const Transform* holder = segment.collectibleTransform.get();
    for (int i = 0; i < holder->childCount(); ++i) {
        const Transform* c = holder->GetChild(i);
        coins.at(static_cast<size_t>(std::lround(along(c) / 1.5f))) = static_cast<char>('0' + lane(c) + 1);
    }
    std::string line =
        segment.gameObject()->name() + (segment.transform()->localScale().x < 0 ? " mirrored" : " plain");
    for (const auto& o : obstacles) line += o;
    return line + " |" + coins;
}

class TrackManagerTest : public RunWorldTest {
protected:
    // A fast run that nothing stops, over one long zone of these templates, past its countdown;
    // returns the run's first segment.
    const TrackSegment* RunOver(const std::vector<TrackSegment*>& templates) {
        ThemeZone zone;
        zone.length = 1000;
        for (TrackSegment* t : templates) zone.prefabList.emplace_back(t);
        content.theme->zones = {zone};
        track->invincible = true;
        track->minSpeed = 10;
        track->maxSpeed = 20;
        StartRun();
        const TrackSegment* first = track->currentSegment();
        RunCountdown();
        return first;
    }
};

TEST_F(TrackManagerTest, ASeedPlacesTheSameTenSegmentsEveryRunAndReportsTheStart) {
    StartRun(1234);
    const std::string first = Layout(*track);
    ASSERT_EQ(track->segments().size(), 10u);
    EXPECT_GT(Count(first, "Coin"), 20);
    EXPECT_GT(Count(first, "Barri") + Count(first, "Patrol") + Count(first, "Missile"), 3);
    EXPECT_GT(Count(first, "scale -1"), 0);
    EXPECT_GT(Count(first, "scale 1\n"), 0);

    track->End();
    Frames(5);
    StartRun(1234);
    EXPECT_EQ(Layout(*track), first);

    track->End();
    Frames(1);
    StartRun(4321);
    EXPECT_NE(Layout(*track), first);

    const auto starts = AnalyticsEvents("game_start");
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0]["fields"].dump(), R"({"theme":"TestTheme","character":"TestRunner","accessory":"none"})");
}

// The first frame of a seeded run, pinned: a daily track stays the same only while the draws come
// in this order (template, mirroring, each obstacle kind and its own draws, the starting lane,
// then two per collectible place). The lines were worked out apart from the game, from the
// generator's reference numbers, that order and the fixture's geometry.
TEST_F(TrackManagerTest, ASeedLaysOutTheFirstTenSegmentsOfAFreshSessionAsRecorded) {
    StartRun(1234);
    std::vector<std::string> seen;
    for (const auto& segment : track->segments()) seen.push_back(Summary(*segment, track->laneOffset));
    const std::vector<std::string> expected = {
        "Plain mirrored |-------",
        "Moving plain |-------",
        "Plain plain Barrier@0,3.0 Barrier@0,8.0 |00-00-0",
        "Moving plain Missile@1,5.0 |2220000",
        "Plain mirrored Barrier@0,3.0 Barrier@0,8.0 |22-22-2",
        "Moving mirrored Patrol@0,5.0 |1112222",
        "Plain mirrored Barricade@-1,8.0 Barricade@0,3.0 Barricade@0,8.0 |2222222",
        "Moving mirrored Patrol@0,5.0 |0000000",
        "Plain plain Barricade@-1,3.0 Barricade@0,3.0 Barrier@0,8.0 |00222-2",
        "Moving mirrored Patrol@0,5.0 |1112222",
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(TrackManagerTest, TheFirstTwoSegmentsCarryNothingAndTheThirdMay) {
    StartRun();
    const auto& segments = track->segments();
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(segments[i]->objectRoot->childCount(), 1) << i;  // just the empty coin holder
        EXPECT_EQ(segments[i]->collectibleTransform->childCount(), 0) << i;
        EXPECT_EQ(segments[i]->transform()->childCount(), 2) << i;  // path and object root
    }
    // Every template of the fixture has obstacle places, and coins go wherever a lane is free.
    EXPECT_GT(segments[2]->collectibleTransform->childCount(), 0);
    EXPECT_GT(segments[2]->objectRoot->childCount(), 1);
}

TEST_F(TrackManagerTest, AFrameLongerThanASegmentPassesOnlyOne) {
    track->invincible = true;
    StartRun();
    RunCountdown();
    const Ref<TrackSegment> second = track->segments()[1], third = track->segments()[2];
    Engine::Get().Step(5.0f);  // about 25 units over 10-unit segments
    EXPECT_EQ(track->currentSegment(), second.get());
    EXPECT_GT(track->currentSegmentDistance(), RunWorldContent::k_SegmentLength);
    Frames(1);
    EXPECT_EQ(track->currentSegment(), third.get());
    EXPECT_LT(track->currentSegmentDistance(), RunWorldContent::k_SegmentLength);
}

TEST_F(TrackManagerTest, APassedSegmentStaysJustAsLongAsTheCameraCanSeeIt) {
    struct Case {
        const char* track;
        float length;
        std::vector<float> turns;  // one template for each; no template follows itself
    };
    // Long segments are where one went while the camera still saw its far end; short ones stayed
    // long after it could not; bends, left and right by turns, carry what lies behind off to the
    // side. The sharp ones turn three times as fast as any shipped segment.
    for (const Case& c : {Case{"short straight", 10, {0}}, Case{"long straight", 40, {0}},
                          Case{"sharp bends", 10, {30, -30}}, Case{"long bends", 40, {25, -25}}}) {
        SCOPED_TRACE(c.track);
        std::vector<TrackSegment*> templates;
        for (float turn : c.turns) templates.push_back(content.Segment(c.track, {}, {}, turn, c.length));
        const TrackSegment* first = RunOver(templates);
        const Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        int passed = 0;
        for (int frame = 0; frame < 1500; ++frame) {
            const TrackSegment* current = track->currentSegment();
            Frames(1);
            passed += track->currentSegment() != current;
            ASSERT_TRUE(TrackBehindMatchesTheView(*track, *camera, first)) << "frame " << frame;
            ASSERT_LE(track->pastSegments().size(), 3u) << "frame " << frame;
        }
        EXPECT_GE(passed, 10);
    }
}

TEST_F(TrackManagerTest, PassingOneHundredUnitsRecentresTheWorldWithoutAJump) {
    track->invincible = true;
    track->minSpeed = 20;
    track->maxSpeed = 30;
    StartRun();
    RunCountdown();
    Transform* runner = controller->transform();
    Scene* scene = SceneManager::GetActiveScene();
    bool recentred = false;
    for (int frame = 0; frame < 400 && !recentred; ++frame) {
        std::map<uint64_t, Vector3> before, after;
        for (size_t i = 0; i < scene->rootCount(); ++i)
            RelativePositions(scene->root(i)->transform(), runner->position(), before);
        const float lengthBefore = glm::length(runner->position());
        Frames(1);
        for (size_t i = 0; i < scene->rootCount(); ++i)
            RelativePositions(scene->root(i)->transform(), runner->position(), after);
        recentred = glm::length(runner->position()) < lengthBefore - 50;
        if (!recentred) continue;
        EXPECT_GT(lengthBefore, 99.0f);
        EXPECT_LT(glm::length(runner->position()), 1.5f);
        int compared = 0;
        for (const auto& [id, rel] : before) {
            auto it = after.find(id);
            if (it == after.end()) continue;
            ++compared;
            const float moved = glm::length(it->second - rel);
            if (moved > 2.0f) ADD_FAILURE() << "object " << id << " jumped by " << moved;
        }
        EXPECT_GT(compared, 100);
    }
    EXPECT_TRUE(recentred);
    for (const auto& segment : track->segments()) EXPECT_LT(std::fabs(segment->transform()->position().z), 120.0f);
}

TEST_F(TrackManagerTest, TheMultiplierStepsWithSpeed) {
    const struct {
        float speed;
        int multiplier;
    } cases[] = {{5.0f, 1}, {6.2f, 1}, {6.25f, 2}, {7.4f, 2}, {7.5f, 3}, {8.7f, 3}, {8.75f, 4}, {9.9f, 4}, {10.0f, 5}};
    for (const auto& c : cases) EXPECT_EQ(track->MultiplierForSpeed(c.speed), c.multiplier) << c.speed;
}

TEST_F(TrackManagerTest, SpeedGrowsToItsCeilingAndDrivesTheMultiplier) {
    track->invincible = true;
    StartRun();
    RunCountdown();
    EXPECT_FLOAT_EQ(track->speed(), track->minSpeed);
    float previous = track->speed();
    for (int frame = 0; frame < 300; ++frame) {
        Engine::Get().Step(0.1f);
        EXPECT_LE(track->speed(), track->maxSpeed + 0.2f * 0.1f + 1e-4f);
        EXPECT_GE(track->speed(), std::min(previous, track->maxSpeed));
        EXPECT_EQ(track->multiplier(), track->MultiplierForSpeed(track->speed()));
        previous = track->speed();
    }
    EXPECT_FLOAT_EQ(track->speed(), track->maxSpeed);
    EXPECT_EQ(track->multiplier(), 5);
}

TEST_F(TrackManagerTest, ADoublingEntryDoublesTheMultiplierUntilRemoved) {
    track->invincible = true;
    StartRun();
    RunCountdown();
    Frames(1);
    const int plain = track->multiplier();
    const uint64_t id = track->modifyMultiply.Add([](int m) { return m * 2; });
    Frames(1);
    EXPECT_EQ(track->multiplier(), plain * 2);
    const int scoreBefore = track->score();
    Frames(30);  // about 5 units, each worth 2 points
    EXPECT_GE(track->score() - scoreBefore, 8);
    track->modifyMultiply.Remove(id);
    Frames(1);
    EXPECT_EQ(track->multiplier(), plain);
}

TEST_F(TrackManagerTest, RankRisesOncePerThreeHundredUnitsAboveTheStoredRank) {
    PlayerData::instance()->rank = 2;
    track->invincible = true;
    track->minSpeed = 60;
    track->maxSpeed = 90;
    StartRun();
    RunCountdown();
    while (track->worldDistance() < 890) Frames(1);
    EXPECT_EQ(PlayerData::instance()->rank, 2);  // 900 units not yet passed
    while (track->worldDistance() < 1210) Frames(1);
    EXPECT_EQ(PlayerData::instance()->rank, 4);

    const auto levels = AnalyticsEvents("level_complete");
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0]["fields"]["level_index"], 3);
    EXPECT_EQ(levels[1]["fields"]["level_index"], 4);
    PlayerData::Create();  // reads the file back: each milestone was saved
    EXPECT_EQ(PlayerData::instance()->rank, 4);
}

// A stored rank at the top of the range neither wraps round nor saves on every frame: the next
// mark lies beyond any run.
TEST_F(TrackManagerTest, RankNearTheTopOfTheRangeStaysWithoutSaving) {
    constexpr int32_t k_Max = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t stored, reached;
        int writes;  // during the run
    };
    const Case cases[] = {{0, 3, 3}, {k_Max - 1, k_Max - 1, 0}, {k_Max, k_Max, 0}};
    track->invincible = true;
    track->minSpeed = 60;
    track->maxSpeed = 90;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerData& data = *PlayerData::instance();
        data.rank = c.stored;
        data.Save();
        StartRun();
        RunCountdown();
        const int before = data.fileWrites();
        while (track->worldDistance() < 1000) Frames(1);
        EXPECT_EQ(data.rank, c.reached);
        EXPECT_EQ(data.fileWrites() - before, c.writes);
        PlayerData::Create();  // the file holds the same
        EXPECT_EQ(data.rank, c.reached);
    }
}

TEST_F(TrackManagerTest, APositionWithEveryLaneBlockedGetsNothingAndKeepsTheLane) {
    StartRun();
    // A bare segment far from the track, with a wall across all lanes at 3 units and the first
    // lane drawn blocked at 6 units.
    GameObject* copy = Instantiate(*content.segments[0]->gameObject(), Vector3(500, 0, 0), QuaternionIdentity());
    auto* segment = copy->GetComponent<TrackSegment>();
    segment->manager = track;
    auto block = [](float x, float z) {
        GameObject* wall = GameObject::Create("Wall");
        RunWorldContent::AddBox(wall, Vector3(0.5f, 1, 0.5f), LayerMask::k_Obstacle);
        wall->transform()->SetPosition(Vector3(500 + x, 0, z));
    };
    for (float x : {-1.0f, 0.0f, 1.0f}) block(x, 3.0f);
    Random::InitState(55);
    const int lane = Random::Range(0, 3);
    block(static_cast<float>(lane - 1), 6.0f);

    Random::InitState(55);
    track->SpawnCoinAndPowerup(segment);
    std::map<int, float> laneAt;  // z -> x - 500 of the coin there
    for (int i = 0; i < segment->collectibleTransform->childCount(); ++i) {
        const Vector3 p = segment->collectibleTransform->GetChild(i)->position();
        laneAt[static_cast<int>(std::lround(p.z * 10))] = p.x - 500;
    }
    EXPECT_EQ(laneAt.count(30), 0u);
    for (int z : {0, 15, 45}) EXPECT_FLOAT_EQ(laneAt.at(z), static_cast<float>(lane - 1)) << z;
    const float moved = static_cast<float>((lane + 1) % 3 - 1);
    for (int z : {60, 75, 90}) EXPECT_FLOAT_EQ(laneAt.at(z), moved) << z;
}

// A path point at the far end of the int range once made the coin placement run forever: its
// distance, summed in floats, stopped growing. A segment made in code is not checked as a loaded
// theme is, so the placement itself must end.
TEST_F(TrackManagerTest, CoinsOnAFarTooLongSegmentStopAtTheLongestAllowed) {
    StartRun();
    GameObject* copy = Instantiate(*content.segments[0]->gameObject(), Vector3(500, 0, 0), QuaternionIdentity());
    auto* segment = copy->GetComponent<TrackSegment>();
    segment->manager = track;
    Transform* path = segment->pathParent.get();
    path->GetChild(path->childCount() - 1)->SetLocalPosition(Vector3(0, 0, -2147483648.0f));
    segment->UpdateWorldLength();
    ASSERT_GT(segment->worldLength(), 2e9f);
    track->SpawnCoinAndPowerup(segment);
    const int placed = segment->collectibleTransform->childCount();
    EXPECT_GT(placed, 0);
    EXPECT_LE(placed, static_cast<int>(TrackSegment::k_MaxWorldLength / 1.5f) + 1);
}

TEST_F(TrackManagerTest, TheCoinPoolHoldsAllTheCoinsATrackOfItsLongestSegmentsCarries) {
    // Nothing in the way, so every segment gets a coin at each of its 27 places, and the runner
    // takes only those in its own lane: ten segments ahead hold more than 256.
    RunOver({content.Segment("Avenue", {}, {}, 0, 40)});
    const auto onTrack = [&] {
        size_t out = 0;
        for (const auto* list : {&track->pastSegments(), &track->segments()})
            for (const auto& segment : *list) out += static_cast<size_t>(segment->collectibleTransform->childCount());
        return out;
    };
    const size_t made = Coin::coinPool->freeCount() + onTrack();
    size_t mostOut = 0;
    for (int frame = 0; frame < 900; ++frame) {
        Frames(1);
        const size_t out = onTrack();
        mostOut = std::max(mostOut, out);
        // A coin made while running would be one more than the pool began with.
        ASSERT_EQ(Coin::coinPool->freeCount() + out, made) << "frame " << frame;
    }
    EXPECT_GT(mostOut, static_cast<size_t>(TrackManager::k_StartingCoinPoolSize));
}

TEST_F(TrackManagerTest, SaysWhenNoRunCanMoveUntilOneStarts) {
    auto noSegments = std::make_shared<ThemeData>(*content.theme);
    noSegments->zones = {ThemeZone{}};
    struct Case {
        const char* name;
        const Character* character;
        std::shared_ptr<ThemeData> theme;
        bool cannotRun;
    } cases[] = {
        {"no character", nullptr, content.theme, true},
        {"no theme", content.character, nullptr, true},
        {"a theme without segments", content.character, noSegments, true},
        {"both", content.character, content.theme, false},
    };
    for (const Case& c : cases) {
        track->Begin(c.character, c.theme);
        Frames(2);
        EXPECT_EQ(track->cannotRun(), c.cannotRun) << c.name;
    }
}

TEST_F(TrackManagerTest, ATrackThatTurnsLetsGoOfWhatItLeftBehind) {
    // Every segment bends 30 degrees to the left, so the track goes round in circles and the
    // segments it leaves behind lie on every side of the runner, ahead of it in z half the time.
    const TrackSegment* first = RunOver({content.Segment("Bend", {}, {}, 30.0f)});
    size_t early = 0;
    for (int frame = 0; frame < 4000; ++frame) {
        Frames(1);
        if (frame == 600) early = Engine::Get().liveComponentCount();
        ASSERT_TRUE(TrackBehindMatchesTheView(*track, *Camera::main(), first)) << "frame " << frame;
        ASSERT_LE(track->pastSegments().size(), 4u) << frame;
    }
    EXPECT_LT(Engine::Get().liveComponentCount(), early + early / 4);
}

TEST_F(TrackManagerTest, ALongRunStaysTheSameSizeAndWalksThroughTheZones) {
    track->invincible = true;
    track->minSpeed = 10;
    track->maxSpeed = 20;
    StartRun();
    RunCountdown();
    std::string previous;
    std::vector<std::string> seen;  // template names in the order they became current
    size_t early = 0;
    for (int frame = 0; frame < 4000; ++frame) {
        Frames(1);
        const std::string& name = track->currentSegment()->name();
        if (name != previous) seen.push_back(previous = name);
        if (frame == 600) early = Engine::Get().liveComponentCount();
        if (frame % 200 != 0) continue;
        ASSERT_LE(track->pastSegments().size(), 4u);
        ASSERT_LT(glm::length(controller->transform()->position()), 101.0f);
        ASSERT_EQ(track->parallaxRoot->childCount(), content.theme->cloudNumber);
        for (int i = 0; i < track->parallaxRoot->childCount(); ++i) {
            const float dz = track->parallaxRoot->GetChild(i)->position().z - controller->transform()->position().z;
            ASSERT_GT(dz, -51.0f);
            ASSERT_LT(dz, 200.0f);
        }
    }
    EXPECT_LT(Engine::Get().liveComponentCount(), early + early / 4);
    // Zones of 60 and 40 units: the single-template zone repeats its template, then the first
    // zone comes back.
    auto firstBarriers = std::find(seen.begin(), seen.end(), "Barriers");
    ASSERT_NE(firstBarriers, seen.end());
    EXPECT_NE(std::find(firstBarriers, seen.end(), "Plain"), seen.end());
    EXPECT_GT(std::count(seen.begin(), seen.end(), "Barriers"), 20);
}

// Segments are placed again once they fall behind: a long run goes round a fixed set of copies,
// and each copy placed again carries only what was placed on it this time, in a fresh copy's pose.
TEST_F(TrackManagerTest, SegmentsArePlacedAgainFromAFixedSetAndComeBackClean) {
    track->invincible = true;
    track->minSpeed = 10;
    track->maxSpeed = 20;
    StartRun(99);
    RunCountdown();
    std::set<uint64_t> copies;
    std::map<uint64_t, int> placings;
    Ref<TrackSegment> lastPlaced;
    for (int frame = 0; frame < 4000; ++frame) {
        Frames(1);
        TrackSegment* newest = track->segments().back().get();
        if (newest == lastPlaced.get()) continue;
        lastPlaced = newest;
        copies.insert(newest->instanceId());
        ++placings[newest->instanceId()];
        SCOPED_TRACE(frame);
        // A fresh copy's children, then ObjectRoot, then at most one pick-up per coin place.
        const TrackSegment* source = newest->pooledFrom.get();
        ASSERT_NE(source, nullptr);
        const int own = source->transform()->childCount();
        ASSERT_GE(newest->transform()->childCount(), own + 1);
        EXPECT_EQ(newest->transform()->GetChild(own), newest->objectRoot.get());
        EXPECT_FLOAT_EQ(newest->worldLength(), source->MeasurePathLength());
        const Transform* objects = newest->objectRoot.get();
        int obstacles = 0;
        for (int i = 0; i < objects->childCount(); ++i) {
            const Transform* o = objects->GetChild(i);
            EXPECT_TRUE(o->gameObject()->activeSelf()) << o->gameObject()->name();
            if (o != newest->collectibleTransform.get()) ++obstacles;
        }
        EXPECT_LE(obstacles, static_cast<int>(newest->obstaclePositions.size()) * SimpleBarricade::k_MaxObstacleCount);
        EXPECT_EQ(std::abs(newest->transform()->localScale().x), 1.0f);
        EXPECT_EQ(newest->objectRoot->localScale().x * newest->transform()->localScale().x, 1.0f);
    }
    int placedAgain = 0;
    for (const auto& [id, n] : placings) placedAgain += n > 1 ? 1 : 0;
    EXPECT_GT(placedAgain, 0);
    size_t templates = 0;
    for (const ThemeZone& zone : content.theme->zones) templates += zone.prefabList.size();
    EXPECT_LE(copies.size(), templates * static_cast<size_t>(TrackManager::k_PooledCopiesPerTemplate));
}

TEST_F(TrackManagerTest, ASecondChanceKeepsTheWorldCountsDownAgainAndShieldsTheRunner) {
    StartRun();
    RunCountdown();
    Frames(30);
    track->StopMove();
    const TrackSegment* current = track->currentSegment();
    const float distance = track->worldDistance();
    const int score = track->score();
    track->SetIsRerun(true);
    track->Begin();
    EXPECT_EQ(track->currentSegment(), current);
    EXPECT_EQ(track->worldDistance(), distance);
    EXPECT_EQ(track->score(), score);
    EXPECT_FLOAT_EQ(track->timeToStart(), TrackManager::k_CountdownToStartLength);
    EXPECT_FALSE(body->invincible());
    RunCountdown();
    EXPECT_TRUE(body->invincible());
    EXPECT_FLOAT_EQ(track->speed(), track->minSpeed);
    Frames(62);
    EXPECT_FALSE(body->invincible());
    EXPECT_EQ(AnalyticsEvents("game_start").size(), 1u);
}

TEST_F(TrackManagerTest, EndClearsTheWorldAndGivesBackTheUnusedPowerUp) {
    Transform* camera = Camera::main()->transform();
    const Vector3 home = camera->position();
    StartRun();
    RunCountdown();
    Frames(20);
    EXPECT_EQ(camera->parent(), controller->transform());
    auto lifeTemplate = GameObject::CreateTemplate("Life");
    lifeTemplate->AddComponent<ExtraLife>();
    controller->inventory = Instantiate(*lifeTemplate->GetComponent<ExtraLife>());
    Ref<GameObject> model = controller->character->gameObject();
    Ref<TrackSegment> segment = track->currentSegment();

    track->End();
    Frames(1);
    EXPECT_TRUE(track->segments().empty());
    EXPECT_TRUE(track->pastSegments().empty());
    EXPECT_EQ(segment.get(), nullptr);
    EXPECT_EQ(model.get(), nullptr);
    EXPECT_EQ(controller->character.get(), nullptr);
    EXPECT_FALSE(controller->gameObject()->activeSelf());
    EXPECT_FALSE(track->gameObject()->activeSelf());
    EXPECT_EQ(camera->parent(), nullptr);
    EXPECT_EQ(camera->position(), home);
    EXPECT_EQ(track->parallaxRoot->childCount(), 0);
    EXPECT_EQ(controller->inventory.get(), nullptr);
    EXPECT_EQ(PlayerData::instance()->consumables[Consumable::ConsumableType::EXTRALIFE], 1);
}

TEST_F(TrackManagerTest, WithoutTheCharacterInTheDatabaseNothingStarts) {
    CharacterDatabase::Reset();
    PlayerData::instance()->characters = {"Nobody"};
    PlayerData::instance()->themes = {"Nowhere"};
    track->Begin();
    Frames(2);
    EXPECT_TRUE(log.Contains("no character named \"Nobody\"", LogType::Error));
    EXPECT_TRUE(log.Contains("no theme named \"Nowhere\"", LogType::Error));
    EXPECT_FALSE(track->gameObject()->activeSelf());
    EXPECT_TRUE(track->segments().empty());
}

TEST_F(TrackManagerTest, ACertainPowerUpThatMayNotBeSpawnedLeavesItsPlacesEmptyUntilOneMay) {
    auto database = std::make_shared<ConsumableDatabase>();
    auto life = GameObject::CreateTemplate("Life");
    life->SetLayer(LayerMask::k_Powerup);
    ExtraLife* kind = life->AddComponent<ExtraLife>();
    kind->canBeSpawned = false;
    database->AddTemplate(std::move(life));
    track->consumableDatabase = database;
    track->invincible = true;
    StartRun();
    RunCountdown();
    auto lifeCount = [](const TrackSegment* segment) {
        std::vector<ExtraLife*> found;
        segment->gameObject()->GetComponentsInChildren(found, true);
        return found.size();
    };

    Engine::Get().Step(2000.0f);  // 2000 s without a power-up: one is certain at every place
    Frames(1);
    const TrackSegment* refused = track->segments().back().get();
    EXPECT_EQ(lifeCount(refused), 0u);
    EXPECT_EQ(refused->collectibleTransform->childCount(), 0);  // the raised chance is kept

    kind->canBeSpawned = true;
    Engine::Get().Step(2000.0f);
    Frames(1);
    const TrackSegment* placed = track->segments().back().get();
    EXPECT_EQ(lifeCount(placed), 1u);
    EXPECT_GT(placed->collectibleTransform->childCount(), 0);  // the chance went back to 0
}

// The chances of a power-up and of a premium collectible grow over the time without one, across
// runs: a run that starts after a long stretch without either places both on the first segment
// that carries collectibles.
TEST_F(TrackManagerTest, PowerupAndPremiumChancesCarryOverIntoTheNextRun) {
    auto database = std::make_shared<ConsumableDatabase>();
    auto life = GameObject::CreateTemplate("Life");
    life->SetLayer(LayerMask::k_Powerup);
    life->AddComponent<ExtraLife>();
    database->AddTemplate(std::move(life));
    track->consumableDatabase = database;
    track->invincible = true;
    auto carried = [this](const TrackSegment* segment) {
        std::vector<ExtraLife*> powerups;
        segment->gameObject()->GetComponentsInChildren(powerups, true);
        std::vector<Coin*> coins;
        segment->gameObject()->GetComponentsInChildren(coins, true);
        const auto premiums = std::count_if(coins.begin(), coins.end(), [](const Coin* c) { return c->isPremium; });
        return std::make_pair(powerups.size(), static_cast<size_t>(premiums));
    };
    StartRun();
    RunCountdown();
    for (const auto& segment : track->segments())
        EXPECT_EQ(carried(segment.get()), std::make_pair(size_t{0}, size_t{0}));
    Engine::Get().Step(20000.0f);  // both become certain; the run ends before a segment is placed
    track->End();
    Frames(1);

    StartRun();
    EXPECT_EQ(carried(track->segments()[2].get()), std::make_pair(size_t{1}, size_t{1}));
}

}  // namespace
}  // namespace trilane::test
