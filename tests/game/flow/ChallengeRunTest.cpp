#include <gtest/gtest.h>

#include "game/character/CharacterCollider.h"
#include "game/flow/ChallengeRun.h"
#include "game/flow/RunStateFixture.h"
#include "game/flow/SeededRun.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/physics/BoxCollider.h"

namespace trilane::test {
namespace {

class ChallengeRunTest : public RunStateTest {
protected:
    void SetUp() override {
        RunStateTest::SetUp();
        track->minSpeed = 150;
        track->maxSpeed = 300;
        SeededRun::SetDayOfYear(13);
        ChallengeRun::ForgetLastScores();
    }
    void TearDown() override {
        SeededRun::SetDayOfYear(0);
        ChallengeRun::ForgetLastScores();
        RunStateTest::TearDown();
    }
    // Plays a run of the kind, ended by a hit after `frames` moving frames unless its own rule
    // ends it first; returns its score.
    int Play(ChallengeKind kind, int frames) {
        run->currentModifier = ChallengeRun::Make(kind);
        StartRunning();
        for (int i = 0; i < frames && controller->currentLife() > 0; ++i) Frames(1);
        if (controller->currentLife() > 0) controller->SetCurrentLife(0);
        const int score = track->score();
        Frames(70);
        EXPECT_EQ(manager->topState(), loadout) << ChallengeRun::Name(kind);
        return score;
    }
};

// Each challenge keeps its own best, never shows the game-over screen, and a weaker run leaves
// the best as it was while the session remembers its score.
TEST_F(ChallengeRunTest, EachModeKeepsItsOwnBestAndAWeakerRunLeavesIt) {
    for (ChallengeKind kind : {ChallengeKind::Sprint, ChallengeKind::Weekly, ChallengeKind::OneLife}) {
        const int best = Play(kind, 60);
        ASSERT_GT(best, 0) << ChallengeRun::Name(kind);
        EXPECT_EQ(ChallengeRun::Best(kind), best) << ChallengeRun::Name(kind);
        EXPECT_TRUE(ChallengeRun::LastWasBest(kind));
        const int weaker = Play(kind, 5);
        EXPECT_LT(weaker, best);
        EXPECT_EQ(ChallengeRun::Best(kind), best) << ChallengeRun::Name(kind);
        EXPECT_EQ(ChallengeRun::LastScore(kind), weaker);
        EXPECT_FALSE(ChallengeRun::LastWasBest(kind));
    }
    EXPECT_EQ(gameOver->enters, 0);
    EXPECT_EQ(ChallengeRun::Best(ChallengeKind::Normal), 0);
    // Stored apart from one another: the three bests differ with their runs.
    PlayerPrefs::Unload();
    EXPECT_GT(ChallengeRun::Best(ChallengeKind::Sprint), 0);
    EXPECT_GT(ChallengeRun::Best(ChallengeKind::OneLife), 0);
}

TEST_F(ChallengeRunTest, TheSprintEndsAtItsLengthAndItsScoreIsTheBest) {
    const int score = Play(ChallengeKind::Sprint, 1000);
    EXPECT_GE(track->worldDistance(), ChallengeRun::k_SprintLength);
    EXPECT_LT(track->worldDistance(), ChallengeRun::k_SprintLength + 20.0f);
    EXPECT_EQ(ChallengeRun::Best(ChallengeKind::Sprint), score);
    EXPECT_EQ(gameOver->enters, 0);
}

TEST_F(ChallengeRunTest, TheWeeklyRunPlaysTheWeeksTrackAndItsBestBelongsToThatWeek) {
    const struct {
        int day;
        int seed;
    } weeks[] = {{13, 1}, {20, 2}};
    run->currentModifier = ChallengeRun::Make(ChallengeKind::Weekly);
    StartRunning();
    EXPECT_EQ(track->trackSeed(), weeks[0].seed);
    EXPECT_EQ(dynamic_cast<const ChallengeRun&>(*run->currentModifier).HudMark(), "WEEKLY #1");
    controller->SetCurrentLife(0);
    Frames(70);
    const int best = ChallengeRun::Best(ChallengeKind::Weekly);
    SeededRun::SetDayOfYear(weeks[1].day);
    EXPECT_EQ(ChallengeRun::Best(ChallengeKind::Weekly), 0) << "a new week's track starts with no best";
    run->currentModifier = ChallengeRun::Make(ChallengeKind::Weekly);
    StartRunning();
    EXPECT_EQ(track->trackSeed(), weeks[1].seed);
    SeededRun::SetDayOfYear(weeks[0].day);
    EXPECT_EQ(ChallengeRun::Best(ChallengeKind::Weekly), best);
}

// One life: the obstacle hit that a normal run survives ends a One life run.
TEST_F(ChallengeRunTest, OneHitEndsAOneLifeRun) {
    const struct {
        ChallengeKind kind;
        int livesAfterHit;
        bool ends;
    } cases[] = {{ChallengeKind::Normal, 2, false}, {ChallengeKind::OneLife, 0, true}};
    for (const auto& c : cases) {
        run->currentModifier = ChallengeRun::Make(c.kind);
        StartRunning();
        controller->characterCollider->SetInvincibleExplicit(false);
        GameObject* wall = GameObject::Create("Wall");
        wall->SetLayer(CharacterCollider::k_ObstacleLayerIndex);
        controller->characterCollider->OnTriggerEnter(*wall->AddComponent<BoxCollider>());
        // The run that ends takes its scene's objects with it, the wall among them.
        const Ref<GameObject> hit = wall;
        Frames(2);
        EXPECT_EQ(controller->currentLife(), c.livesAfterHit) << ChallengeRun::Name(c.kind);
        EXPECT_EQ(run->isFinished(), c.ends) << ChallengeRun::Name(c.kind);
        if (GameObject* left = hit.get()) Destroy(left);
        controller->SetCurrentLife(0);
        Frames(70);
    }
    EXPECT_EQ(gameOver->enters, 1) << "only the normal run shows the game-over screen";
}

}  // namespace
}  // namespace trilane::test
