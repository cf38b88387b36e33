// Runs on the shipped content: every theme with every character lays out its track, spawns its
// obstacles and collectibles and moves, without a complaint in the log.
#include "game/character/DatabaseFixture.h"
#include "game/flow/AssetBundlesDatabaseHandler.h"
#include "game/progress/PlayerData.h"
#include "game/track/Coin.h"
#include "game/track/Obstacle.h"
#include "game/track/TrackManager.h"
#include "game/track/TrackManagerTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "scenes/RunWorld.h"

namespace trilane::test {
namespace {

class ShippedRunTest : public DatabaseTest {
protected:
    void SetUp() override {
        // The load starts only once the streaming assets path points at the shipped content.
        // FramesUntilLoaded then runs frames to let it finish, and each test begins by asserting
        // that it did.
        DatabaseTest::SetUp();
        PlayerData::Create();
        Application::SetStreamingAssetsPath(TRILANE_STREAMING_ASSETS);
        AssetBundlesDatabaseHandler::Load();
        FramesUntilLoaded();
        SceneManager::Register("shipped-run", [](Scene& scene) { BuildRunWorld(scene); });
    }
};

// Obstacle copies on the live segments, by layer.
void CountObstacles(const TrackManager& track, int& obstacles, int& offLayer) {
    obstacles = offLayer = 0;
    for (const auto& segment : track.segments()) {
        std::vector<Obstacle*> found;
        segment->objectRoot->gameObject()->GetComponentsInChildren(found);
        for (Obstacle* o : found) {
            ++obstacles;
            // The comparison adds 1 for an obstacle whose own object is not on layer 9, so five
            // obstacles with one misplaced give 5 and 1.
            offLayer += o->gameObject()->layer() != 9;
        }
    }
}

TEST_F(ShippedRunTest, EveryThemeRunsWithEveryCharacter) {
    ASSERT_TRUE(CharacterDatabase::loaded() && ThemeDatabase::loaded());
    // Cleared after loading, so the check at the end covers what the runs themselves logged, for
    // all pairs together.
    log.Clear();
    for (const auto& [themeName, theme] : *ThemeDatabase::dictionnary())
        for (const auto& [characterName, character] : *CharacterDatabase::dictionary()) {
            SCOPED_TRACE(themeName + " / " + characterName);
            // The scene is loaded anew for each pair, so the track has to be looked up again: a
            // pointer kept from the previous round would belong to the old scene.
            SceneManager::LoadSceneImmediate("shipped-run");
            TrackManager* track = FindObjectOfType<TrackManager>(true);
            ASSERT_NE(track, nullptr);
            track->invincible = true;  // nobody steers: let the runner go through
            track->SetTrackSeed(42);
            track->Begin(character.get(), theme);
            // At 30 frames per second this is 450 / 30 = 15 s, of which the countdown takes about
            // 2 s.
            Frames(450);  // the countdown, then about 13 s of running
            EXPECT_TRUE(track->isMoving());
            EXPECT_GT(track->worldDistance(), 60.0f);
            EXPECT_EQ(track->segments().size(), static_cast<size_t>(TrackManager::k_DesiredSegmentCount));
            int obstacles = 0, offLayer = 0;
            CountObstacles(*track, obstacles, offLayer);
            EXPECT_GT(obstacles, 5);
            EXPECT_EQ(offLayer, 0);
            track->End();
            Frames(1);
        }
    // An expectation, not an assertion, so that each offending entry is reported. The trace scopes
    // have ended by now, so the message alone has to tell where it came from.
    for (const LogEntry& e : log.entries()) EXPECT_EQ(e.type, LogType::Log) << e.message;
}

TEST_F(ShippedRunTest, TheGroundBehindTheRunnerStaysUntilTheCameraCannotSeeIt) {
    ASSERT_TRUE(CharacterDatabase::loaded() && ThemeDatabase::loaded());
    const auto& [characterName, character] = *CharacterDatabase::dictionary()->begin();
    for (const auto& [themeName, theme] : *ThemeDatabase::dictionnary()) {
        SCOPED_TRACE(themeName);
        SceneManager::LoadSceneImmediate("shipped-run");
        TrackManager* track = FindObjectOfType<TrackManager>(true);
        ASSERT_NE(track, nullptr);
        track->invincible = true;
        track->SetTrackSeed(1);
        track->Begin(character.get(), theme);
        Frames(1);
        const Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        const TrackSegment* first = track->currentSegment();
        // The countdown, then a minute of running: every segment of both zones, 40-unit ones too.
        for (int frame = 0; frame < 1900; ++frame) {
            Frames(1);
            // Nothing is compared while the track stands still. A track that never moved would
            // skip every check, which the distance after the loop catches.
            if (!track->isMoving()) continue;
            // The first bad frame ends the test, rather than repeating the failure for the rest of
            // the 1900 frames.
            ASSERT_TRUE(TrackBehindMatchesTheView(*track, *camera, first)) << "frame " << frame;
        }
        EXPECT_GT(track->worldDistance(), 400.0f);
        track->End();
        Frames(1);
    }
}

}  // namespace
}  // namespace trilane::test
