/*
 * Checks what run modifiers do to a run: its track seed, its length, its lives and the screen that
 * follows it. The tests set the run's modifier before the run starts, then step frames and read
 * the track, the controller and the entry counts of the recording states. The seeded and the
 * length-limited run lead back to the loadout, the plain one to the game-over screen.
 */
#include <gtest/gtest.h>

#include "game/flow/LimitedLengthRun.h"
#include "game/flow/RunStateFixture.h"
#include "game/flow/SeededRun.h"
#include "game/flow/SingleLifeRun.h"

namespace trilane::test {
namespace {

// The day is divided by seven and the fraction dropped: day 6 gives 0, day 7 gives 1, day 366
// gives 52.
TEST(SeededRunTest, TheSeedIsTheWeekOfTheYear) {
    const struct {
        int day;
        int seed;
    } cases[] = {{1, 0}, {6, 0}, {7, 1}, {13, 1}, {14, 2}, {365, 52}, {366, 52}};
    for (const auto& c : cases) EXPECT_EQ(SeededRun(c.day).seed(), c.seed) << "day " << c.day;
    const int today = SeededRun::LocalDayOfYear();
    EXPECT_GE(today, 1);
    EXPECT_LE(today, 366);
    EXPECT_EQ(SeededRun().seed(), today / SeededRun::k_DaysInAWeek);
}

class ModifierTest : public RunStateTest {
protected:
    // A fast track, so that a few hundred metres take a few seconds.
    void SetUp() override {
        RunStateTest::SetUp();
        track->minSpeed = 150;
        track->maxSpeed = 300;
    }
};

TEST_F(ModifierTest, SeededRunSeedsTheTrackAndTheRunsAfterItAreNotSeeded) {
    ASSERT_EQ(track->trackSeed(), -1);
    run->currentModifier = std::make_shared<SeededRun>(13);
    StartRunning();
    EXPECT_EQ(track->trackSeed(), 1);
    controller->SetCurrentLife(0);
    // One frame for the tick that sees the death, then 61 until the next screen is up.
    Frames(62);
    EXPECT_EQ(manager->topState(), loadout);
    EXPECT_EQ(gameOver->enters, 0);
    EXPECT_EQ(track->trackSeed(), -1);
}

TEST_F(ModifierTest, LimitedLengthRunEndsAtItsLengthWithoutAGameOverScreen) {
    run->currentModifier = std::make_shared<LimitedLengthRun>(500.0f);
    int interstitials = 0;
    RunServices::hooks().showInterstitialAd = [&] { ++interstitials; };
    StartRunning();
    // Start-up has already entered the loadout once; from zero, the count shows just the return
    // from this run.
    loadout->enters = 0;
    // The run state ticks before the track moves on in a frame (the manager was created
    // after the track), so the tick sees the distance of the frame before.
    float seenByTick = track->worldDistance();
    int frames = 0;
    // The cap of 600 frames ends the loop if the run never stops by itself.
    while (controller->currentLife() > 0 && frames++ < 600) {
        EXPECT_LT(seenByTick, 500.0f);
        // Read before the frame is stepped, so after the loop it holds the distance at which the
        // last tick ended the run.
        seenByTick = track->worldDistance();
        Frames(1);
    }
    ASSERT_EQ(controller->currentLife(), 0);
    EXPECT_GE(seenByTick, 500.0f);
    EXPECT_FALSE(run->isFinished()) << "the death is seen by the next tick";
    Frames(1);
    EXPECT_TRUE(run->isFinished());
    Frames(61);
    EXPECT_EQ(gameOver->enters, 0);
    EXPECT_EQ(loadout->enters, 1);
    EXPECT_EQ(manager->topState(), loadout);
    EXPECT_EQ(interstitials, 1);
    EXPECT_FALSE(track->gameObject()->activeSelf());
}

TEST_F(ModifierTest, SingleLifeRunUndoesAnExtraLifeAtTheEndOfTheNextTick) {
    run->currentModifier = std::make_shared<SingleLifeRun>();
    manager->SwitchState("Game");
    // Entering the run leaves three lives; the modifier cuts them to one in the first tick.
    EXPECT_EQ(controller->currentLife(), 3);
    Frames(1);
    EXPECT_EQ(controller->currentLife(), 1);
    controller->SetCurrentLife(2);
    Frames(1);
    EXPECT_EQ(controller->currentLife(), 1);
    // The hearts were drawn before the modifier took the life back.
    EXPECT_EQ(run->lifeRectTransform->transform()->GetChild(1)->gameObject()->GetComponent<Image>()->color,
              Color(1, 1, 1, 1));
    Frames(1);
    EXPECT_EQ(run->lifeRectTransform->transform()->GetChild(1)->gameObject()->GetComponent<Image>()->color,
              Color(0, 0, 0, 1));
}

TEST_F(ModifierTest, ThePlainModifierLeadsToTheGameOverScreen) {
    StartRunning();
    controller->SetCurrentLife(0);
    Frames(62);
    EXPECT_EQ(gameOver->enters, 1);
    EXPECT_EQ(loadout->enters, 1);  // only at start-up
}

}  // namespace
}  // namespace trilane::test
