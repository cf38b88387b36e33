// A run in progress drawn by the GL renderer offscreen: the game scene built with the shipped
// content, the run started the way the loadout starts it, frames stepped by hand, the frame
// saved as a PNG under the test's output folder (kept, so that people can look at it).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameScreenFixture.h"
#include "app/Pixels.h"
#include "game/character/CharacterInputController.h"
#include "game/character/Consumable.h"
#include "game/flow/GameState.h"
#include "game/flow/LoadoutState.h"
#include "game/track/ConsumableDatabase.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlScreenshot.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UI.h"
#include "scenes/Scenes.h"

namespace trilane::test {
namespace {

// Pixels (one in four each way) that differ clearly between two screen-sized frames.
int ChangedPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int changed = 0;
    for (int y = 0; y < Screen::height(); y += 4)
        for (int x = 0; x < Screen::width(); x += 4)
            changed += Distance(At(a, Screen::width(), x, y), At(b, Screen::width(), x, y)) > 0.2f;
    return changed;
}

// Mean colour of the rows [y0, y1).
Rgb MeanOfRows(const std::vector<uint8_t>& px, int width, int y0, int y1) {
    Rgb sum;
    int n = 0;
    for (int y = y0; y < y1; y += 3)
        for (int x = 0; x < width; x += 3) {
            const Rgb c = At(px, width, x, y);
            sum.r += c.r;
            sum.g += c.g;
            sum.b += c.b;
            ++n;
        }
    return {sum.r / n, sum.g / n, sum.b / n};
}

class RunScreenshotTest : public GameScreenTest {
protected:
    // The countdown (about two seconds), then running past the safe start to where coins and
    // obstacles stand, with a lane change under way.
    void RunAWhile(TrackManager& track) {
        Frames(260);
        ASSERT_TRUE(track.isMoving());
        track.characterController->ChangeLane(+1);
        Frames(6);
    }
};

void ExpectARunOnScreen(const std::vector<uint8_t>& px, int width, int height) {
    const Rgb sky = MeanOfRows(px, width, 0, height / 5);
    const Rgb ground = MeanOfRows(px, width, height * 2 / 3, height);
    EXPECT_GT(Distance(sky, ground), 0.25f) << "the lower third (track, runner) looks like the sky";
    // Not one flat colour: many distinct pixels below the horizon.
    int differing = 0;
    const Rgb first = At(px, width, width / 2, height * 3 / 4);
    for (int y = height * 2 / 3; y < height; y += 4)
        for (int x = 0; x < width; x += 4) differing += Distance(At(px, width, x, y), first) > 0.1f;
    EXPECT_GT(differing, width * height / 3 / 16 / 10);
    // Far along the track, at the horizon, everything has faded into the theme's fog.
    const Color fog = RenderSettings::fogColor;
    const Rgb fogRgb{fog.r, fog.g, fog.b};
    int foggy = 0, samples = 0;
    for (int y = height / 5; y < height / 2; y += 2)
        for (int x = width / 3; x < width * 2 / 3; x += 4) {
            ++samples;
            foggy += Distance(At(px, width, x, y), fogRgb) < 0.08f;
        }
    EXPECT_GT(foggy, samples / 20) << "no pixel near the horizon has the fog's colour";
}

TEST_F(RunScreenshotTest, DayRunAt540x960ShowsTrackRunnerAndFoggedHorizon) {
    if (!OpenContext(540, 960)) GTEST_SKIP() << "no GL context here";
    TrackManager* track = StartRun("Day");
    ASSERT_NE(track, nullptr);
    RunAWhile(*track);
    EXPECT_TRUE(RenderSettings::fog);
    const std::vector<uint8_t> px = Shoot("run-day-540x960.png");
    ExpectARunOnScreen(px, Screen::width(), Screen::height());
    // In the air and blinking, as after a hit: the picture changes where the runner is.
    CharacterInputController& runner = *track->characterController;
    runner.Jump();
    runner.characterCollider->SetInvincible(2.0f);
    Frames(8);
    const std::vector<uint8_t> air = Shoot("run-day-jump-blink-540x960.png");
    int changed = 0;
    for (int y = Screen::height() / 2; y < Screen::height(); y += 2)
        for (int x = 0; x < Screen::width(); x += 2)
            changed += Distance(At(px, Screen::width(), x, y), At(air, Screen::width(), x, y)) > 0.2f;
    EXPECT_GT(changed, 200);
}

TEST_F(RunScreenshotTest, NightRunAt1080x1920ShowsTrackRunnerAndFoggedHorizon) {
    if (!OpenContext(1080, 1920)) GTEST_SKIP() << "no GL context here";
    TrackManager* track = StartRun("Night");
    ASSERT_NE(track, nullptr);
    RunAWhile(*track);
    const std::vector<uint8_t> px = Shoot("run-night-1080x1920.png");
    ExpectARunOnScreen(px, Screen::width(), Screen::height());
}

// A run shows new segments every few seconds; their meshes were uploaded while the game loaded, so
// that no frame of the run stalls on an upload (or allocates for one).
TEST_F(RunScreenshotTest, EveryMeshIsUploadedBeforeTheRunAndNoneWhileItRuns) {
    if (!OpenContext(270, 480)) GTEST_SKIP() << "no GL context here";
    TrackManager* track = StartRun("Day");
    ASSERT_NE(track, nullptr);
    Frames(2);
    const int uploaded = renderer().meshCache().uploads();
    EXPECT_GT(uploaded, 10);
    RunAWhile(*track);
    Frames(300);
    EXPECT_GT(track->worldDistance(), 100.0f);  // new segments came in view
    EXPECT_EQ(renderer().meshCache().uploads(), uploaded);
}

// The panels that open over the screens: the pause menu over a run, the missions popup and the
// full high-score list over the loadout. Each must change the picture it opens over; the
// pictures stay for people to look at.
TEST_F(RunScreenshotTest, PauseMissionsAndHighScorePanelsOpenOverTheirScreens) {
    if (!OpenContext(540, 960)) GTEST_SKIP() << "no GL context here";
    TrackManager* track = StartRun("Day");
    ASSERT_NE(track, nullptr);
    RunAWhile(*track);
    const int quarter = Screen::width() * Screen::height() / 16 / 4;

    auto* run = dynamic_cast<GameState*>(GameManager::instance()->FindState("Game"));
    ASSERT_NE(run, nullptr);
    const std::vector<uint8_t> before = Shoot("panel-run.png");
    // Two power-ups at work: their icons and timers stack on the left under the score.
    for (const auto type : {Consumable::ConsumableType::COIN_MAG, Consumable::ConsumableType::SCORE_MULTIPLAYER}) {
        Consumable* kind = ConsumableDatabase::GetConsumbale(type);
        ASSERT_NE(kind, nullptr);
        track->characterController->UseConsumable(Instantiate(*kind->gameObject())->GetComponent<Consumable>());
    }
    Frames(5);
    const std::vector<uint8_t> running = Shoot("panel-powerups.png");
    EXPECT_GT(ChangedPixels(before, running), quarter / 8) << "no power-up icons showed";
    run->Pause();
    Frames(2);
    EXPECT_GT(ChangedPixels(running, Shoot("panel-pause.png")), quarter / 4) << "the pause menu did not show";

    GameManager::instance()->SwitchState("Loadout");
    Time::SetTimeScale(1);
    Frames(10);
    auto* loadout = dynamic_cast<LoadoutState*>(GameManager::instance()->topState());
    ASSERT_NE(loadout, nullptr);
    const std::vector<uint8_t> menu = Shoot("panel-loadout.png");
    // One mission done and one under way, so that the popup shows both kinds of row.
    MissionBase& done = *PlayerData::instance()->missions.at(0);
    done.progress = done.max;
    loadout->OpenMissions();
    Frames(2);
    EXPECT_GT(ChangedPixels(menu, Shoot("panel-missions.png")), quarter / 4) << "the missions popup did not show";
    loadout->missionPopup->SetActive(false);
    loadout->Openleaderboard();
    Frames(2);
    EXPECT_GT(ChangedPixels(menu, Shoot("panel-highscores.png")), quarter / 4) << "the high scores did not show";
}

// The settings popup over the loadout, and the dialog that asks before the progress is erased
// over it, both reached by taps. The pictures stay for people to look at.
TEST_F(RunScreenshotTest, SettingsAndTheirDeleteConfirmationOpenOverTheLoadout) {
    if (!OpenContext(540, 960)) GTEST_SKIP() << "no GL context here";
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("main"));
    for (int i = 0; i < 60 && !(CharacterDatabase::loaded() && ThemeDatabase::loaded()); ++i) Frames(1);
    Frames(10);
    auto* loadout = dynamic_cast<LoadoutState*>(GameManager::instance()->topState());
    ASSERT_NE(loadout, nullptr);
    const auto tap = [this](const Transform* t) {
        ASSERT_TRUE(t && t->gameObject()->activeInHierarchy());
        const RectTransform* rect = UI::RectOf(t->gameObject());
        EventSystem::Click(rect->canvas()->CanvasToScreen(rect->worldRect().center()));
        Frames(2);
    };
    const int quarter = Screen::width() * Screen::height() / 16 / 4;
    Transform* canvas = loadout->inventoryCanvas->transform();
    const std::vector<uint8_t> menu = Shoot("panel-loadout-gear.png");
    tap(canvas->Find("Settings"));
    const std::vector<uint8_t> settings = Shoot("panel-settings.png");
    EXPECT_GT(ChangedPixels(menu, settings), quarter / 4) << "the settings did not show";
    tap(canvas->Find("SettingPopup/Panel/DeleteData"));
    EXPECT_GT(ChangedPixels(settings, Shoot("panel-delete-data.png")), quarter / 8) << "the dialog did not show";
}

// A player who owns more than one of everything: the loadout shows every chooser (character and
// theme arrows, the accessory and the power-up) without overlaps. The picture stays for people.
TEST_F(RunScreenshotTest, ALoadoutWithMuchOwnedShowsEveryChooser) {
    if (!OpenContext(540, 960)) GTEST_SKIP() << "no GL context here";
    ASSERT_TRUE(LoadGame());
    PlayerData& data = *PlayerData::instance();
    data.characters = {"White Cat", "Ginger Fox", "Panda Pip"};
    data.themes = {"Day", "Night"};
    data.characterAccessories = {"White Cat:Top Hat", "White Cat:Red Scarf"};
    data.consumables[Consumable::ConsumableType::COIN_MAG] = 2;
    data.consumables[Consumable::ConsumableType::EXTRALIFE] = 1;
    data.coins = 12345;
    data.premium = 67;
    GameManager::instance()->SwitchState("Loadout");
    Frames(10);
    auto* loadout = dynamic_cast<LoadoutState*>(GameManager::instance()->topState());
    ASSERT_NE(loadout, nullptr);
    loadout->ChangeAccessory(1);
    loadout->ChangeConsumable(1);
    Frames(5);
    Shoot("loadout-much-owned.png");
    for (const auto* part : {loadout->charSelect.get(), loadout->themeSelect.get(), loadout->powerupSelect.get(),
                             loadout->accessoriesSelector.get()})
        EXPECT_TRUE(part && part->gameObject()->activeInHierarchy());
    // The chosen power-up comes along, waiting in its button at the bottom right of the run.
    loadout->StartGame();
    Frames(90);
    auto* run = dynamic_cast<GameState*>(GameManager::instance()->topState());
    ASSERT_NE(run, nullptr);
    Shoot("run-with-powerup-held.png");
    EXPECT_TRUE(run->inventoryIcon->gameObject()->activeInHierarchy());
}

// The first run of a save teaches the moves one after another, each over its hand, and each goes
// once the runner has made its move. The pictures stay for people to look at.
TEST_F(RunScreenshotTest, TheFirstRunShowsEachHintOverItsHandUntilItsMoveIsMade) {
    if (!OpenContext(540, 960)) GTEST_SKIP() << "no GL context here";
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("main"));
    auto* loadout = dynamic_cast<LoadoutState*>(GameManager::instance()->topState());
    ASSERT_NE(loadout, nullptr);
    for (int i = 0; i < 90 && !loadout->runButton->interactable; ++i) Frames(1);
    PlayerData::instance()->ftueLevel = 1;
    FindObjectOfType<TrackManager>(true)->SetTrackSeed(7);
    loadout->StartGame();
    auto* run = dynamic_cast<GameState*>(GameManager::instance()->topState());
    ASSERT_NE(run, nullptr);
    FirstRunHints& hints = *run->firstRunHints;
    // The hand's skin, where the hints hang: plenty while a hint is up, none once they are done.
    const RectTransform& area = *UI::RectOf(&hints);
    const auto skinInHints = [&](const std::vector<uint8_t>& px) {
        const Rect r = area.worldRect();
        const Vector2 a = area.canvas()->CanvasToScreen(r.min()), b = area.canvas()->CanvasToScreen(r.max());
        int skin = 0;
        for (int y = static_cast<int>(std::min(a.y, b.y)); y < static_cast<int>(std::max(a.y, b.y)); ++y)
            for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x)
                skin += Distance(At(px, Screen::width(), x, Screen::height() - 1 - y), {1.0f, 0.86f, 0.72f}) < 0.12f;
        return skin;
    };
    const Vector2 centre(Screen::width() / 2.0f, Screen::height() / 2.0f);
    const float reach = Screen::width() * 0.2f;
    const struct {
        FirstRunHints::Move move;
        const char* picture;
        Vector2 swipe;
    } steps[] = {
        {FirstRunHints::Move::ChangeLane, "hint-lane-540x960.png", {reach, 0}},
        {FirstRunHints::Move::Jump, "hint-jump-540x960.png", {0, reach}},
        {FirstRunHints::Move::Slide, "hint-slide-540x960.png", {0, -reach}},
    };
    Frames(75);  // the countdown and the first hint's fade
    for (const auto& step : steps) {
        // Half a second into the hint: its words and hand are fully in.
        Frames(15);
        FirstRunHints::Move shown{};
        ASSERT_TRUE(hints.showing(shown)) << step.picture;
        EXPECT_EQ(shown, step.move) << step.picture;
        EXPECT_GT(skinInHints(Shoot(step.picture)), 400) << step.picture << ": no hand";
        ScriptedTouches::Swipe(centre, centre + step.swipe, 2);
        Frames(4);
        EXPECT_FALSE(hints.showing(shown) && shown == step.move) << step.picture << " stays after its move";
        Frames(20);  // the pause before the next hint
    }
    Frames(30);
    EXPECT_FALSE(hints.teaching());
    EXPECT_LT(skinInHints(Shoot("hint-done-540x960.png")), 40);
}

}  // namespace
}  // namespace trilane::test
