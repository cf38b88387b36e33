// The bot plays a run built in code through synthetic swipes, and Escape pauses the run.
#include "game/bot/AutoplayBot.h"
#include "game/flow/RunStateFixture.h"
#include "game/track/AllLaneObstacle.h"
#include "game/track/SimpleBarricade.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"

namespace trilane::test {
namespace {

// Puts obstacles at known places ahead of the runner, then lets the bot steer. Lives left, the
// lane and the bot's own counters tell whether it saw an obstacle and got past it.
class AutoplayBotTest : public RunStateTest {
protected:
    // An obstacle box on the obstacle layer, in lane (0..2) at along world units on the
    // character's segment. Without a Obstacle kind's Spawn: the copy stands where the test says.
    template <class Kind>
    GameObject* Place(int lane, float along, const Vector3& size, float centreY) {
        TrackSegment* segment = track->currentSegment();
        GameObject* object = GameObject::Create("Obstacle", segment->objectRoot.get());
        object->SetLayer(9);
        auto* box = object->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        box->center = Vector3(0, centreY, 0);
        object->AddComponent<Kind>();
        Vector3 pos;
        Quaternion rot;
        segment->GetPointAtInWorldUnit(along, pos, rot);
        // Lane 1 is the centre line, and lanes 0 and 2 lie one laneOffset to either side. The
        // offset is turned by rot so that it runs across the track where the segment bends.
        object->transform()->SetPosition(pos + rot * Vector3(track->laneOffset * static_cast<float>(lane - 1), 0, 0));
        object->transform()->SetRotation(rot);
        return object;
    }

    // Plays frames with the bot until the character has run past along on its first segment.
    void PlayPast(AutoplayBot& bot, float along) {
        // Goes one unit beyond the obstacle so that a hit has had time to register. Losing the
        // last life or reaching 600 frames ends it sooner.
        for (int i = 0; i < 600 && track->worldDistance() < along + 1.0f && controller->currentLife() > 0; ++i) {
            bot.Tick(1.0f / 30.0f);
            Frames(1);
        }
    }
};

// Equal seeds must give equal values, while seed 10 has to differ from seed 9 at least once in 32
// draws. The shared state is compared before and after all these draws.
TEST_F(AutoplayBotTest, ItsOwnStreamLeavesTheSharedGeneratorAlone) {
    Random::InitState(5);
    const Random::State before = Random::state();
    AutoplayBot a(0.5f, 9), b(0.5f, 9), c(0.5f, 10);
    bool differs = false;
    for (int i = 0; i < 32; ++i) {
        const float x = a.NextValue();
        EXPECT_EQ(x, b.NextValue());
        EXPECT_GE(x, 0.0f);
        EXPECT_LT(x, 1.0f);
        differs = differs || x != c.NextValue();
    }
    EXPECT_TRUE(differs);
    const Random::State after = Random::state();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(before.s[i], after.s[i]);
}

TEST_F(AutoplayBotTest, SwipesAroundABarricadeInItsLane) {
    StartRunning();
    // With its centre at 0.35, a box 0.7 high stands on the track, in the lane where the runner
    // starts.
    Place<SimpleBarricade>(1, 12.0f, Vector3(0.85f, 0.7f, 0.3f), 0.35f);
    AutoplayBot bot(1.0f, 1);
    PlayPast(bot, 12.0f);
    EXPECT_EQ(controller->currentLife(), 3);
    EXPECT_NE(controller->currentLane(), 1);
    EXPECT_EQ(bot.obstaclesReacted(), 1);
}

TEST_F(AutoplayBotTest, JumpsALowWallAndSlidesUnderAHighBar) {
    StartRunning();
    Place<AllLaneObstacle>(1, 10.0f, Vector3(3.2f, 0.5f, 0.4f), 0.25f);
    // This bar spans heights 0.8 to 1.2, leaving a gap to slide through, while the wall before it
    // fills 0 to 0.5. Both are 3.2 wide.
    Place<AllLaneObstacle>(1, 17.0f, Vector3(3.2f, 0.4f, 0.3f), 1.0f);
    AutoplayBot bot(1.0f, 1);
    bool jumped = false, slid = false;
    for (int i = 0; i < 600 && track->worldDistance() < 19.0f; ++i) {
        bot.Tick(1.0f / 30.0f);
        Frames(1);
        // Each move is over before the loop ends, so the flags are gathered frame by frame.
        jumped = jumped || controller->isJumping();
        slid = slid || controller->isSliding();
    }
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(slid);
    EXPECT_EQ(controller->currentLife(), 3);
}

TEST_F(AutoplayBotTest, AtSkillZeroItIgnoresTheBarricade) {
    StartRunning();
    Place<SimpleBarricade>(1, 12.0f, Vector3(0.85f, 0.7f, 0.3f), 0.35f);
    AutoplayBot bot(0.0f, 1);
    PlayPast(bot, 12.0f);
    EXPECT_EQ(controller->currentLife(), 2);
    // The obstacle counts as seen even though the bot lets it come, and the hit costs one of three
    // lives.
    EXPECT_EQ(bot.obstaclesSeen(), 1);
    EXPECT_EQ(bot.obstaclesReacted(), 0);
}

TEST_F(AutoplayBotTest, EscapePausesTheRunAndEscapeAgainResumesIt) {
    StartRunning();
    Input::SimulateKeyDown(KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(AudioListener::pause);
    EXPECT_TRUE(Shown(run->pauseMenu.get()));
    EXPECT_FALSE(track->isMoving());
    const float distance = track->worldDistance();
    // Frames keep running during the pause, but none may move the track.
    Frames(10);
    EXPECT_EQ(track->worldDistance(), distance);

    Input::SimulateKeyDown(KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_FALSE(Shown(run->pauseMenu.get()));
    // Resuming sets the track moving within that same frame, with no new countdown.
    EXPECT_TRUE(track->isMoving());
    Frames(2);
    EXPECT_GT(track->worldDistance(), distance);
}

}  // namespace
}  // namespace trilane::test
