/*
 * Checks the running state: its read-outs, countdown and hearts, the power-up icons, and how a run
 * is paused, ended, continued or abandoned. The label and scale functions are tried on plain
 * numbers first; the later tests play runs frame by frame and compare the screen with the track
 * and the runner. The screen is refreshed in the state's tick, so a value set by a test needs one
 * more frame before it shows.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/flow/RunStateFixture.h"
#include "platform/core/Time.h"
#include "platform/render/Shader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace trilane::test {
namespace {

const Color k_White{1, 1, 1, 1};
const Color k_Black{0, 0, 0, 1};

TEST(GameStateLabels, ReadOutsAndCountdown) {
    // One buffer serves the calls in turn, so each result is compared before the next call writes
    // over it.
    GameState::Label buffer;
    EXPECT_EQ(GameState::IntegerLabel(0, buffer), "0");
    EXPECT_EQ(GameState::IntegerLabel(-12, buffer), "-12");
    EXPECT_EQ(GameState::IntegerLabel(2147483647, buffer), "2147483647");
    EXPECT_EQ(GameState::MultiplierLabel(2, buffer), "x 2");
    EXPECT_EQ(GameState::MultiplierLabel(10, buffer), "x 10");
    // Metres are cut off, not rounded: 123.9 reads 123m, and the first half metre still reads 0m.
    EXPECT_EQ(GameState::DistanceLabel(123.9f, buffer), "123m");
    EXPECT_EQ(GameState::DistanceLabel(0.5f, buffer), "0m");
    EXPECT_EQ(GameState::DistanceLabel(500.0f, buffer), "500m");

    // The number is the time rounded up and the scale is one minus its fraction: 2.3 shows 3 at 1
    // - 0.3 = 0.7, and 2.0 shows 2 at full size. Below zero the scale is 0 and the number is not
    // checked.
    const struct {
        float t;
        int number;
        float scale;
    } countdown[] = {{3.0f, 3, 1.0f},   {2.3f, 3, 0.7f}, {2.0f, 2, 1.0f},
                     {0.25f, 1, 0.75f}, {0.0f, 0, 1.0f}, {-1.0f, -1, 0.0f}};
    for (const auto& c : countdown) {
        if (c.t >= 0) {
            EXPECT_EQ(GameState::CountdownNumber(c.t), c.number) << c.t;
        }
        EXPECT_NEAR(GameState::CountdownScale(c.t), c.scale, 1e-5f) << c.t;
    }
}

// "3", "2", "1", then "GO!" bursts in as the run starts, settles and shrinks away.
TEST(GameStateLabels, TheCountdownEndsInGo) {
    GameState::Label buffer;
    // Labels change on the rounded-up second, so 0.4 still reads 1; exactly 0 gives the go text
    // instead of a 0.
    const struct {
        float t;
        const char* label;
    } labels[] = {{3.0f, "3"}, {2.3f, "3"}, {1.0f, "1"}, {0.4f, "1"}, {0.0f, "GO!"}};
    for (const auto& c : labels) EXPECT_EQ(GameState::CountdownLabel(c.t, buffer), c.label) << c.t;
    // Seconds since the start against size: nothing before it, 1.3 at the start, 1 at 0.3 s, and
    // nothing from k_GoSeconds on. The two checks below the loop show that the text shrinks
    // gradually and does not vanish in one jump.
    const struct { float since, scale; } go[] = {{-1, 0}, {0, 1.3f}, {0.3f, 1}, {GameState::k_GoSeconds, 0}, {5, 0}};
    for (const auto& c : go) EXPECT_NEAR(GameState::GoScale(c.since), c.scale, 1e-5f) << c.since;
    EXPECT_GT(GameState::GoScale(GameState::k_GoSeconds - 0.1f), 0.0f);
    EXPECT_LT(GameState::GoScale(GameState::k_GoSeconds - 0.1f), 1.0f);
}

TEST_F(RunStateTest, GoShowsAsTheRunStartsAndIsGoneSoonAfter) {
    StartRunning();
    Frames(1);
    Transform* countdown = run->countdownText->transform();
    EXPECT_EQ(run->countdownText->text, GameState::k_GoText);
    EXPECT_GT(countdown->localScale().x, 0.9f);
    // Frames are a thirtieth of a second here; two more cover the fraction lost in the cast.
    Frames(static_cast<int>(GameState::k_GoSeconds * 30) + 2);
    EXPECT_EQ(countdown->localScale().x, 0.0f);
}

TEST_F(RunStateTest, EnterShowsTheRunScreenAndTheHudFollowsTheRun) {
    manager->SwitchState("Game");
    EXPECT_TRUE(Shown(run->canvas.get()));
    EXPECT_TRUE(Shown(run->wholeUI.get()));
    EXPECT_TRUE(Shown(run->pauseButton.get()));
    EXPECT_FALSE(Shown(run->pauseMenu.get()));
    EXPECT_EQ(controller->currentLife(), controller->maxLife);

    // During the countdown the number grows within its second.
    Frames(5);
    const float t = track->timeToStart();
    ASSERT_GE(t, 0.0f);
    Frames(1);
    Transform* countdown = run->countdownText->transform();
    EXPECT_TRUE(Shown(run->countdownText.get()));
    // The tick read the countdown before the track's routine lowered it this frame.
    EXPECT_EQ(run->countdownText->text, std::to_string(GameState::CountdownNumber(t)));
    EXPECT_NEAR(countdown->localScale().x, GameState::CountdownScale(t), 1e-5f);

    // The limit of 300 frames keeps a run that never starts from hanging the test; the 40 frames
    // after it let the go text shrink away.
    for (int i = 0; i < 300 && !track->isMoving(); ++i) Frames(1);
    Frames(40);
    controller->SetCoins(17);
    controller->SetPremium(3);
    Frames(1);
    GameState::Label label;
    EXPECT_GT(track->score(), 0);
    EXPECT_EQ(run->coinText->text, "17");
    EXPECT_EQ(run->premiumText->text, "3");
    // The values shown are those of the tick, before the track moved on in this frame.
    run->UpdateUI();
    EXPECT_EQ(run->scoreText->text, GameState::IntegerLabel(track->score(), label));
    EXPECT_EQ(run->distanceText->text, GameState::DistanceLabel(track->worldDistance(), label));
    EXPECT_EQ(run->multiplierText->text, GameState::MultiplierLabel(track->multiplier(), label));
    EXPECT_EQ(countdown->localScale().x, 0.0f);
    EXPECT_TRUE(Shown(run->countdownText.get()));

    auto hearts = [&] {
        std::vector<Color> colors;
        for (int i = 0; i < 3; ++i)
            colors.push_back(
                run->lifeRectTransform->transform()->GetChild(i)->gameObject()->GetComponent<Image>()->color);
        return colors;
    };
    EXPECT_EQ(hearts(), (std::vector<Color>{k_White, k_White, k_White}));
    // With 2 lives left, children 0 and 1 stay white and child 2 turns black; hearts go out from
    // the last one.
    controller->SetCurrentLife(2);
    Frames(1);
    EXPECT_EQ(hearts(), (std::vector<Color>{k_White, k_White, k_Black}));
    controller->SetCurrentLife(0);
    Frames(1);
    EXPECT_EQ(hearts(), (std::vector<Color>{k_Black, k_Black, k_Black}));
}

TEST_F(RunStateTest, APowerupEndingInATickIsEndedOnceAndItsIconGoesInTheSameFrame) {
    StartRunning();
    int ended = 0;
    auto* powerup = GameObject::Create("Powerup")->AddComponent<CountingPowerup>();
    powerup->duration = 0.5f;
    powerup->ended = &ended;
    controller->UseConsumable(powerup);
    Frames(1);
    ASSERT_EQ(run->powerupIcons().size(), 1u);
    // A Ref turns false once its object is destroyed, so the icon and the power-up can still be
    // asked about after their end, which raw pointers would not allow.
    Ref<PowerupIcon> icon = run->powerupIcons()[0];
    EXPECT_EQ(icon->linkedConsumable.get(), powerup);
    EXPECT_EQ(icon->transform()->parent(), run->powerupZone->transform());

    Ref<CountingPowerup> live = powerup;
    int frames = 0;
    // Half a second takes about 15 frames; the limit of 60 stops the wait if the end never comes.
    // The icon is checked before each frame, while the power-up is still running.
    while (ended == 0 && frames++ < 60) {
        EXPECT_TRUE(icon) << "the icon went before its power-up ended";
        Frames(1);
    }
    ASSERT_EQ(ended, 1);
    // The icon is put away for the next power-up: off the screen, out of the zone.
    EXPECT_TRUE(!icon || !icon->gameObject()->activeInHierarchy());
    EXPECT_TRUE(!icon || icon->transform()->parent() != run->powerupZone->transform());
    EXPECT_FALSE(live);
    EXPECT_TRUE(run->powerupIcons().empty());
    EXPECT_TRUE(controller->consumables().empty());
    Frames(10);
    EXPECT_EQ(ended, 1);
}

TEST_F(RunStateTest, DeathWaitsTwoSecondsAndAContinuedRunKeepsScoreDistanceAndTime) {
    StartRunning();
    Frames(30);
    ParticleSystem* knockOut = controller->characterCollider->koParticle.get();
    EXPECT_FALSE(knockOut->gameObject()->activeSelf());
    // Set to 1 so that the 0 read after the death proves a reset.
    Shader::SetGlobalFloat("_BlinkingValue", 1.0f);
    int ended = 0;
    auto* powerup = GameObject::Create("Powerup")->AddComponent<CountingPowerup>();
    // Far longer than the test runs, so that the death alone can end it.
    powerup->duration = 100;
    powerup->ended = &ended;
    controller->UseConsumable(powerup);
    Frames(1);
    ASSERT_EQ(run->powerupIcons().size(), 1u);
    Ref<PowerupIcon> icon = run->powerupIcons()[0];
    controller->SetCurrentLife(0);
    Frames(1);
    // The death ends the power-ups, and their icons go with them.
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(controller->consumables().empty());
    EXPECT_TRUE(run->powerupIcons().empty());
    EXPECT_TRUE(!icon || !icon->gameObject()->activeInHierarchy());
    EXPECT_TRUE(run->isFinished());
    EXPECT_TRUE(knockOut->gameObject()->activeSelf());
    EXPECT_TRUE(controller->character->animator->GetBool(GameState::s_DeadHash));
    EXPECT_FALSE(track->isMoving());
    EXPECT_FALSE(Shown(run->pauseButton.get()));
    EXPECT_EQ(Shader::GetGlobalFloat("_BlinkingValue"), 0.0f);
    const int score = track->score();
    const float distance = track->worldDistance();
    const float time = run->timeSinceStart();
    // One frame has passed since the death, so 59 frames make 1.97 s and the game-over state is
    // not yet entered; three more make 62 frames, 2.07 s, past the two seconds.
    Frames(58);
    EXPECT_EQ(gameOver->enters, 0);
    EXPECT_EQ(run->timeSinceStart(), time);
    Frames(3);
    ASSERT_EQ(gameOver->enters, 1);
    EXPECT_EQ(manager->topState(), gameOver);
    EXPECT_FALSE(Shown(run->canvas.get()));

    // What the game-over screen does for a continue after a rewarded advertisement.
    track->SetIsRerun(true);
    // Lives go from 0 to 1. Entering the state as a rerun must keep that 1, where a new run starts
    // at maxLife.
    controller->SetCurrentLife(controller->currentLife() + 1);
    manager->SwitchState("Game");
    EXPECT_FALSE(run->isFinished());
    EXPECT_EQ(track->score(), score);
    EXPECT_EQ(track->worldDistance(), distance);
    EXPECT_EQ(run->timeSinceStart(), time);
    EXPECT_EQ(controller->currentLife(), 1);
    Frames(1);
    EXPECT_FALSE(run->isFinished());
    EXPECT_EQ(controller->currentLife(), 1);
    EXPECT_GT(run->timeSinceStart(), time);
    EXPECT_EQ(run->lifeRectTransform->transform()->GetChild(0)->gameObject()->GetComponent<Image>()->color, k_White);
    EXPECT_EQ(run->lifeRectTransform->transform()->GetChild(1)->gameObject()->GetComponent<Image>()->color, k_Black);
}

TEST_F(RunStateTest, PauseAndResumeByTheButtonsPausingTwiceChangesNothing) {
    StartRunning();
    ClickOn(run->pauseButton.get());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(AudioListener::pause);
    EXPECT_TRUE(Shown(run->pauseMenu.get()));
    EXPECT_FALSE(Shown(run->wholeUI.get()));
    EXPECT_FALSE(track->isMoving());
    const float distance = track->worldDistance();
    Frames(10);
    EXPECT_EQ(track->worldDistance(), distance);

    // A second pause would remember a stopped track and never start it again.
    run->Pause();
    Button* resume = MenuButton("Resume");
    ClickOn(resume);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_TRUE(track->isMoving());
    EXPECT_TRUE(Shown(run->pauseButton.get()));
    EXPECT_FALSE(Shown(run->pauseMenu.get()));
    Frames(2);
    EXPECT_GT(track->worldDistance(), distance);
}

TEST_F(RunStateTest, PausingDuringTheDeathWaitDoesNothing) {
    StartRunning();
    controller->SetCurrentLife(0);
    Frames(1);
    run->Pause();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_FALSE(Shown(run->pauseMenu.get()));
    // With the frame above this makes 62 frames, just past the two-second wait, so the refused
    // pause has not delayed the game-over state.
    Frames(61);
    EXPECT_EQ(gameOver->enters, 1);
}

TEST_F(RunStateTest, QuittingFromThePauseMenuRestoresTimeAndAudioBeforeTheLoadoutShows) {
    int interstitials = 0;
    RunServices::hooks().showInterstitialAd = [&] {
        // The advertisement may come only once the loadout is on top, so the order is checked
        // inside the hook.
        EXPECT_EQ(manager->topState(), loadout);
        ++interstitials;
    };
    StartRunning();
    controller->SetCoins(40);
    const int coinsBefore = PlayerData::instance()->coins;
    ClickOn(run->pauseButton.get());
    loadout->enters = 0;
    Button* quit = MenuButton("Quit");
    ClickOn(quit);
    ASSERT_EQ(loadout->enters, 1);
    // Read from what the loadout noted on entry; checking the globals here would also pass if they
    // were restored afterwards.
    EXPECT_EQ(loadout->timeScaleAtEnter, 1.0f);
    EXPECT_FALSE(loadout->audioPausedAtEnter);
    EXPECT_EQ(interstitials, 1);
    EXPECT_FALSE(track->gameObject()->activeSelf());
    EXPECT_FALSE(track->isRerun());
    EXPECT_FALSE(Shown(run->canvas.get()));
    EXPECT_EQ(gameOver->enters, 0);
    // The 40 coins of an abandoned run are not credited.
    EXPECT_EQ(PlayerData::instance()->coins, coinsBefore);
}

TEST_F(RunStateTest, TheInventoryButtonUsesTheHeldPowerup) {
    StartRunning();
    // The icon's parent is the button and the part that is shown or hidden; it is active while the
    // runner holds a power-up.
    GameObject* holder = run->inventoryIcon->transform()->parent()->gameObject();
    EXPECT_FALSE(holder->activeSelf());
    auto* held = GameObject::Create("Held")->AddComponent<CountingPowerup>();
    held->duration = 5;
    held->icon = std::make_shared<Sprite>();
    controller->inventory = held;
    Frames(1);
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_EQ(run->inventoryIcon->sprite, held->icon);
    ClickOn(holder->GetComponent<Button>());
    // The click moves the same object from the inventory to the running power-ups; the screen
    // follows a frame later, hiding the button and adding an icon.
    EXPECT_FALSE(controller->inventory);
    ASSERT_EQ(controller->consumables().size(), 1u);
    EXPECT_EQ(controller->consumables()[0].get(), held);
    Frames(1);
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(run->powerupIcons().size(), 1u);
}

TEST_F(RunStateTest, TheRunThemeGoesIntoStemZeroOnlyWhenItIsNotThere) {
    std::shared_ptr<AudioClip> stem0;
    int restarts = 0;
    RunServices& services = RunServices::hooks();
    services.getStem = [&](int index) { return index == 0 ? stem0 : nullptr; };
    services.setStem = [&](int index, std::shared_ptr<AudioClip> clip) {
        if (index == 0) stem0 = std::move(clip);
    };
    services.restartAllStems = [&]() -> Routine {
        ++restarts;
        co_return;
    };
    run->gameTheme = std::make_shared<AudioClip>();
    manager->SwitchState("Game");
    EXPECT_EQ(stem0, run->gameTheme);
    EXPECT_EQ(restarts, 1);
    // Entering again finds the same clip in stem 0, so the music is not restarted.
    manager->SwitchState("Game");
    EXPECT_EQ(restarts, 1);
}

TEST_F(RunStateTest, WithoutMusicPlayerOrAdControllerTheCallsDoNothing) {
    // No hooks are set here, yet a theme is, so both the music and the advertisement paths are
    // reached with nothing to call.
    run->gameTheme = std::make_shared<AudioClip>();
    StartRunning();
    run->QuitToLoadout();
    EXPECT_EQ(manager->topState(), loadout);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

}  // namespace
}  // namespace trilane::test

namespace trilane::test {
namespace {

TEST_F(RunStateTest, GoingToTheBackgroundAndBackNeitherPausesNorResumes) {
    StartRunning();
    Engine::Get().SendApplicationPause(true);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_FALSE(Shown(run->pauseMenu.get()));
    EXPECT_TRUE(track->isMoving());

    run->Pause();
    // Returning to the foreground must not undo a pause the player made, so time stays at 0 and
    // the menu stays up.
    Engine::Get().SendApplicationPause(false);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(AudioListener::pause);
    EXPECT_TRUE(Shown(run->pauseMenu.get()));
}

}  // namespace
}  // namespace trilane::test
