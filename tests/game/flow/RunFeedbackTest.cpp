#include <gtest/gtest.h>

#include <cmath>

#include "game/flow/RunFeedback.h"
#include "game/flow/RunStateFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Camera.h"

namespace trilane::test {
namespace {

TEST(RunFeedbackCurves, PopsFlashesShakesAndSpeedShareStartAndEndWhereTheySay) {
    const struct {
        float t;
        float pop, flash;
    } times[] = {
        {-0.1f, 1.0f, 0.0f},
        {0.0f, RunFeedback::k_PopScale, RunFeedback::k_FlashAlpha},
        {RunFeedback::k_PopSeconds, 1.0f, -1},
        {RunFeedback::k_FlashSeconds, -1, 0.0f},
        {5.0f, 1.0f, 0.0f},
    };
    for (const auto& c : times) {
        if (c.pop >= 0) {
            EXPECT_FLOAT_EQ(RunFeedback::PopScale(c.t), c.pop) << c.t;
        }
        if (c.flash >= 0) {
            EXPECT_FLOAT_EQ(RunFeedback::FlashAlpha(c.t), c.flash) << c.t;
        }
    }
    // Both ease out: past their middle they have lost more than half.
    EXPECT_LT(RunFeedback::PopScale(RunFeedback::k_PopSeconds / 2), 1.0f + (RunFeedback::k_PopScale - 1) / 2);
    EXPECT_LT(RunFeedback::FlashAlpha(RunFeedback::k_FlashSeconds / 2), RunFeedback::k_FlashAlpha / 2);

    float largest = 0;
    for (float t = 0; t < RunFeedback::k_ShakeSeconds; t += 0.01f) {
        const Vector3 offset = RunFeedback::ShakeOffset(t);
        EXPECT_EQ(offset.x, 0.0f) << "the lane slide owns x";
        largest = std::max(largest, glm::length(offset));
    }
    EXPECT_GT(largest, RunFeedback::k_ShakeAmplitude * 0.5f);
    EXPECT_LE(largest, RunFeedback::k_ShakeAmplitude * 1.2f);
    EXPECT_EQ(RunFeedback::ShakeOffset(RunFeedback::k_ShakeSeconds), Vector3(0.0f));

    const struct { float ratio, share; } speeds[] = {{0, 0}, {RunFeedback::k_LinesFrom, 0}, {1, 1}, {3, 1}, {-1, 0}};
    for (const auto& c : speeds) EXPECT_FLOAT_EQ(RunFeedback::SpeedShare(c.ratio), c.share) << c.ratio;
}

class RunFeedbackTest : public RunStateTest {
protected:
    RunFeedback& feedback() { return *run->feedback; }
    float Scale(const Ref<RectTransform>& rect) { return rect->transform()->localScale().x; }
    int ActiveSparkles() {
        int n = 0;
        for (const auto& s : feedback().sparkles) n += s->gameObject()->activeSelf();
        return n;
    }
};

// A lost life flashes the screen red, shakes the camera and plays the hurt sound; a moment later
// the camera stands exactly where it stood and the flash is gone.
TEST_F(RunFeedbackTest, AHitFlashesShakesAndHurtsThenEverythingSettles) {
    ASSERT_TRUE(run->feedback);
    feedback().hurtSound = AudioClip::Create("hurt", 4000, 1, 8000);
    StartRunning();
    Frames(3);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Vector3 before = camera->transform()->localPosition();
    EXPECT_EQ(feedback().hitFlash->color.a, 0.0f);

    controller->SetCurrentLife(controller->currentLife() - 1);
    Frames(2);
    EXPECT_GT(feedback().hitFlash->color.a, 0.2f);
    EXPECT_TRUE(feedback().shaking());
    const Vector3 shaken = camera->transform()->localPosition();
    EXPECT_GT(std::fabs(shaken.y - before.y) + std::fabs(shaken.z - before.z), 0.005f);
    EXPECT_TRUE(feedback().audio->isPlaying());

    Frames(20);
    EXPECT_EQ(feedback().hitFlash->color.a, 0.0f);
    EXPECT_FALSE(feedback().shaking());
    const Vector3 after = camera->transform()->localPosition();
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(after.z, before.z);
}

// A coin pops its counter and sends sparkles off it; both are over a moment later.
TEST_F(RunFeedbackTest, ACoinPopsTheCounterAndSparklesThenTheyRest) {
    StartRunning();
    Frames(2);
    EXPECT_FLOAT_EQ(Scale(feedback().coinCounter), 1.0f);
    EXPECT_EQ(ActiveSparkles(), 0);
    controller->SetCoins(controller->coins() + 1);
    Frames(1);
    EXPECT_GT(Scale(feedback().coinCounter), 1.1f);
    EXPECT_EQ(ActiveSparkles(), RunFeedback::k_Sparkles);
    EXPECT_FLOAT_EQ(Scale(feedback().premiumCounter), 1.0f) << "only the counter that changed pops";
    Frames(20);
    EXPECT_FLOAT_EQ(Scale(feedback().coinCounter), 1.0f);
    EXPECT_EQ(ActiveSparkles(), 0);
}

// Running fast widens the view and shows the streaks, and the rising multiplier pops and chimes;
// leaving the run gives the camera its view back.
TEST_F(RunFeedbackTest, SpeedWidensTheViewAndTheRisingMultiplierPops) {
    feedback().milestoneSound = AudioClip::Create("milestone", 4000, 1, 8000);
    StartRunning();
    Frames(2);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const float normal = camera->fieldOfView;
    EXPECT_EQ(feedback().speedLinesGroup->alpha, 0.0f);
    const int multiplier = track->multiplier();
    // The same speed now counts as far up the range.
    track->minSpeed = -4 * track->maxSpeed;
    Frames(2);
    ASSERT_GT(track->multiplier(), multiplier);
    EXPECT_GT(Scale(feedback().multiplierCounter), 1.05f);
    EXPECT_TRUE(feedback().audio->isPlaying());
    EXPECT_GT(camera->fieldOfView, normal + RunFeedback::k_WiderView * 0.5f);
    EXPECT_GT(feedback().speedLinesGroup->alpha, 0.2f);

    manager->SwitchState("Loadout");
    Frames(1);
    EXPECT_EQ(camera->fieldOfView, normal);
}

// The run that passes the best stored score says so once.
TEST_F(RunFeedbackTest, PassingTheBestScoreShowsTheBannerOnce) {
    PlayerData::instance()->highscores = {{"A", 30}, {"B", 10}};
    StartRunning();
    EXPECT_EQ(feedback().bestToBeat(), 30);
    int shown = 0;
    bool wasShown = false;
    for (int i = 0; i < 900 && track->score() < 200; ++i) {
        Frames(1);
        const bool now = feedback().banner->gameObject()->activeSelf();
        shown += now && !wasShown;
        wasShown = now;
        if (now) {
            EXPECT_GT(track->score(), 30);
        }
    }
    ASSERT_GE(track->score(), 200);
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace trilane::test
