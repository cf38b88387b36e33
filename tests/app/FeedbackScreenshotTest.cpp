// The run's feedback drawn by the GL renderer at a phone's 1080x1920: the countdown's "GO!", a hit,
// a pickup, high speed and a new best on the game-over screen, each saved under the test's output
// folder (kept, so that people can look at them) and checked where it must show.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameScreenFixture.h"
#include "game/character/CharacterInputController.h"
#include "game/flow/GameOverState.h"
#include "game/flow/GameState.h"
#include "game/flow/RunFeedback.h"
#include "platform/ui/UI.h"

namespace trilane::test {
namespace {

struct Mean {
    float r = 0, g = 0, b = 0;
};

// Mean colour of the pixels in [x0, x1) x [y0, y1), rows from the top.
Mean MeanOf(const std::vector<uint8_t>& px, int x0, int y0, int x1, int y1) {
    Mean m;
    int n = 0;
    for (int y = y0; y < y1; y += 4)
        for (int x = x0; x < x1; x += 4) {
            const size_t i =
                (static_cast<size_t>(y) * static_cast<size_t>(Screen::width()) + static_cast<size_t>(x)) * 4;
            m.r += px[i] / 255.0f;
            m.g += px[i + 1] / 255.0f;
            m.b += px[i + 2] / 255.0f;
            ++n;
        }
    return {m.r / n, m.g / n, m.b / n};
}

int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            const size_t i =
                (static_cast<size_t>(y) * static_cast<size_t>(Screen::width()) + static_cast<size_t>(x)) * 4;
            n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 60;
        }
    return n;
}

class FeedbackScreenshotTest : public GameScreenTest {};

TEST_F(FeedbackScreenshotTest, CountdownHitPickupSpeedAndNewBestShowAt1080x1920) {
    if (!OpenContext(1080, 1920)) GTEST_SKIP() << "no GL context here";
    TrackManager* track = StartRun("Day");
    ASSERT_NE(track, nullptr);
    auto* run = dynamic_cast<GameState*>(GameManager::instance()->topState());
    ASSERT_NE(run, nullptr);
    CharacterInputController& runner = *track->characterController;
    Frames(20);
    Shoot("feedback-countdown.png");
    for (int i = 0; i < 200 && !track->isMoving(); ++i) Frames(1);
    Frames(1);
    EXPECT_EQ(run->countdownText->text, GameState::k_GoText);
    EXPECT_LE(run->countdownText->preferredWidth(), UI::RectOf(run->countdownText.get())->rect().width)
        << "\"GO!\" breaks over two lines";
    Shoot("feedback-go.png");
    Frames(150);
    const std::vector<uint8_t> running = Shoot("feedback-run.png");

    // The middle of the screen turns red at once.
    track->invincible = false;
    runner.SetCurrentLife(runner.currentLife() - 1);
    Frames(1);
    const std::vector<uint8_t> hit = Shoot("feedback-hit.png");
    const int w = Screen::width(), h = Screen::height();
    const Mean calm = MeanOf(running, w / 4, h / 3, w * 3 / 4, h * 2 / 3);
    const Mean red = MeanOf(hit, w / 4, h / 3, w * 3 / 4, h * 2 / 3);
    EXPECT_GT(red.r - red.b, calm.r - calm.b + 0.2f) << "no red flash";
    Frames(30);

    // Sparkles fly off the coin counter at the top right.
    const std::vector<uint8_t> before = Shoot("feedback-before-pickup.png");
    runner.SetCoins(runner.coins() + 1);
    Frames(4);
    const std::vector<uint8_t> pickup = Shoot("feedback-pickup.png");
    EXPECT_GT(Differing(before, pickup, w / 2, 0, w, h / 6), 100) << "nothing happened at the coin counter";

    // Far up the speed range: streaks on both sides and a wider view.
    track->minSpeed = -4 * track->maxSpeed;
    Frames(10);
    Shoot("feedback-high-speed.png");
    EXPECT_GT(run->feedback->speedLinesGroup->alpha, 0.2f);

    // The run ends with a first score: a new best.
    PlayerData::instance()->highscores.clear();
    runner.SetCurrentLife(0);
    for (int i = 0; i < 120 && GameManager::instance()->topState()->GetName() != "GameOver"; ++i) Frames(1);
    Frames(20);
    auto* over = dynamic_cast<GameOverState*>(GameManager::instance()->topState());
    ASSERT_NE(over, nullptr);
    EXPECT_TRUE(over->newBest());
    Shoot("feedback-new-best.png");
}

}  // namespace
}  // namespace trilane::test
