#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "game/bot/AutoplayBot.h"
#include "game/character/DatabaseFixture.h"
#include "game/flow/GameOverState.h"
#include "game/flow/LoadoutState.h"
#include "game/flow/RunStateFixture.h"
#include "scenes/Scenes.h"
#include "scenes/ShippedGameFixture.h"

namespace trilane::test {
namespace {

// Every read-out and control of the run screen lies inside the screen and clear of the others,
// on a 9:16 and a 9:19.5 phone and in a landscape window. The first run's hints may reach into
// the countdown's place: they show only once it is over.
TEST_F(RunStateTest, TheHudFitsOnPhonesAndWindowsWithoutOverlaps) {
    for (const auto& size :
         {std::pair{1080, 1920}, std::pair{1080, 2340}, std::pair{720, 1560}, std::pair{1920, 1080}}) {
        Screen::SetResolution(size.first, size.second);
        manager->SwitchState("Game");
        GameObject* inventory = run->inventoryIcon->transform()->parent()->gameObject();
        inventory->SetActive(true);
        const std::pair<const char*, const Component*> parts[] = {
            {"score", run->scoreText.get()},           {"distance", run->distanceText.get()},
            {"multiplier", run->multiplierText.get()}, {"coins", run->coinText.get()},
            {"premium", run->premiumText.get()},       {"hearts", run->lifeRectTransform.get()},
            {"pause", run->pauseButton.get()},         {"countdown", run->countdownText.get()},
            {"powerups", run->powerupZone.get()},      {"inventory", inventory->GetComponent<Button>()},
            {"hints", run->firstRunHints.get()},       {"challenge", run->challengeMark.get()},
        };
        const auto mayShare = [](std::string_view a, std::string_view b) {
            return (a == "countdown" && b == "hints") || (a == "hints" && b == "countdown");
        };
        const Vector2 canvas = run->canvas->size();
        for (size_t i = 0; i < std::size(parts); ++i) {
            // Full size: the countdown shrinks to nothing once a run has started.
            run->countdownText->transform()->SetLocalScale(Vector3(1));
            const Rect a = UI::RectOf(parts[i].second)->worldRect();
            EXPECT_GT(a.width, 0.0f) << parts[i].first;
            EXPECT_TRUE(a.xMin() >= 0 && a.yMin() >= 0 && a.xMax() <= canvas.x && a.yMax() <= canvas.y)
                << parts[i].first << " leaves the " << size.first << "x" << size.second << " screen";
            for (size_t j = i + 1; j < std::size(parts); ++j) {
                if (mayShare(parts[i].first, parts[j].first)) continue;
                const Rect b = UI::RectOf(parts[j].second)->worldRect();
                EXPECT_EQ(Rect::Intersect(a, b).width * Rect::Intersect(a, b).height, 0.0f)
                    << parts[i].first << " overlaps " << parts[j].first << " at " << size.first << "x" << size.second;
            }
        }
        // Hearts in a row inside their rectangle.
        const Rect lives = run->lifeRectTransform->worldRect();
        for (int h = 0; h < GameState::k_MaxLives; ++h) {
            const Rect heart = UI::RectOf(run->lifeRectTransform->transform()->GetChild(h)->gameObject())->worldRect();
            EXPECT_EQ(Rect::Intersect(heart, lives), heart) << h;
        }
    }
}

TEST_F(RunStateTest, PowerupIconsStackDownTheLeftInsideTheirZone) {
    StartRunning();
    for (float duration : {5.0f, 6.0f}) {
        auto* p = GameObject::Create("Powerup")->AddComponent<CountingPowerup>();
        p->duration = duration;
        controller->consumables().push_back(p);
    }
    Frames(2);
    ASSERT_EQ(run->powerupIcons().size(), 2u);
    const Rect zone = run->powerupZone->worldRect();
    const Rect first = UI::RectOf(run->powerupIcons()[0].get())->worldRect();
    const Rect second = UI::RectOf(run->powerupIcons()[1].get())->worldRect();
    EXPECT_EQ(Rect::Intersect(first, zone), first);
    EXPECT_EQ(Rect::Intersect(second, zone), second);
    EXPECT_LT(second.yMax(), first.yMin());
    // Each timer's fill stays on its timer, under its picture, however far it has run down.
    for (const auto& icon : run->powerupIcons()) {
        const Rect whole = UI::RectOf(icon.get())->worldRect();
        const Rect timer = UI::RectOf(icon->slider.get())->worldRect();
        const Rect fill = icon->slider->fillRect->worldRect();
        EXPECT_EQ(Rect::Intersect(timer, whole), timer);
        EXPECT_EQ(Rect::Intersect(fill, timer), fill);
        EXPECT_GT(fill.width, 0.0f);
        EXPECT_LE(timer.yMax(), UI::RectOf(icon->icon.get())->worldRect().yMin());
    }
}

using MainSceneRunTest = ShippedGameTest;

// The game scene with the shipped content: the test switches to "Game" itself, as the loadout's
// run button does.
TEST_F(MainSceneRunTest, TheRealRunStateRunsTheShippedContentBetweenPlaceholderScreens) {
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("main"));
    GameManager* manager = GameManager::instance();
    ASSERT_TRUE(manager && manager->topState());
    EXPECT_EQ(manager->topState()->GetName(), "Loadout");
    EXPECT_TRUE(dynamic_cast<LoadoutState*>(manager->topState()));
    EXPECT_TRUE(dynamic_cast<GameOverState*>(manager->FindState("GameOver")));
    auto* run = dynamic_cast<GameState*>(manager->FindState("Game"));
    ASSERT_TRUE(run && run->trackManager && run->canvas && run->PowerupIconPrefab);
    EXPECT_FALSE(run->canvas->gameObject()->activeSelf());
    ASSERT_LT(FramesUntilLoaded(), 30);

    manager->SwitchState("Game");
    EXPECT_EQ(manager->topState(), run);
    EXPECT_TRUE(run->canvas->gameObject()->activeSelf());
    TrackManager* track = run->trackManager.get();
    for (int i = 0; i < 120 && !track->isMoving(); ++i) Frames(1);
    ASSERT_TRUE(track->isMoving());
    Frames(30);
    EXPECT_GT(track->score(), 0);
    run->UpdateUI();  // the manager ticks before the track moves on in a frame
    EXPECT_EQ(run->scoreText->text, std::to_string(track->score()));
    EXPECT_EQ(track->characterController->currentLife(), 3);

    run->QuitToLoadout();
    EXPECT_EQ(manager->topState()->GetName(), "Loadout");
    EXPECT_FALSE(run->canvas->gameObject()->activeSelf());
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// The bot goes through a player's first run as a finger would: it taps GO, plays on through the
// hints, and each goes as it makes the move.
TEST_F(MainSceneRunTest, TheBotPlaysThroughTheFirstRunsHints) {
    PlayerData::Create();
    PlayerData::instance()->ftueLevel = 1;
    PlayerData::instance()->Save();
    PlayerData::DestroyInstance();
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("main"));
    ASSERT_LT(FramesUntilLoaded(), 30);
    GameManager* manager = GameManager::instance();
    auto* run = dynamic_cast<GameState*>(manager->FindState("Game"));
    ASSERT_TRUE(run && run->firstRunHints);
    run->trackManager->SetTrackSeed(7);
    AutoplayBot bot(0.95f, 7);
    for (int i = 0; i < 60 && manager->topState() != run; ++i) {
        bot.TickMenus(*manager, true);
        Frames(1);
    }
    ASSERT_EQ(manager->topState(), run);
    FirstRunHints& hints = *run->firstRunHints;
    bool seen[FirstRunHints::k_MoveCount] = {};
    CharacterInputController& runner = *run->trackManager->characterController;
    for (int i = 0; i < 3000 && hints.teaching() && runner.currentLife() > 0; ++i) {
        bot.Tick(1.0f / 30.0f);
        Frames(1);
        if (FirstRunHints::Move move{}; hints.showing(move)) seen[static_cast<int>(move)] = true;
    }
    EXPECT_FALSE(hints.teaching());
    EXPECT_GT(runner.currentLife(), 0);
    for (int move = 0; move < FirstRunHints::k_MoveCount; ++move) EXPECT_TRUE(seen[move]) << move;
    EXPECT_EQ(PlayerData::instance()->ftueLevel, 2);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

}  // namespace
}  // namespace trilane::test
