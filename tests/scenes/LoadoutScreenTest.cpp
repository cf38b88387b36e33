/*
 * Drives the loadout of the shipped game scene through its state object, its widgets and the event
 * system, and checks layout, the shop badge, the save notice, the preview and the challenge
 * chooser. SetUp writes a player's data before it loads the scene, then waits until the preview
 * character exists. The tests change the resolution or the shared PlayerData, or work the
 * controls, step frames where the loadout needs them to react, and then read texts, active flags
 * and rectangles. The chooser's fixture builds on the first one and follows a challenge run from
 * GO until the loadout returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "game/character/CharacterInputController.h"
#include "game/flow/ChallengeRun.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "game/flow/LoadoutState.h"
#include "game/progress/PlayerData.h"
#include "game/progress/SaveFixture.h"
#include "game/progress/SaveNotice.h"
#include "game/services/HideNative.h"
#include "game/track/Coin.h"
#include "game/track/ConsumableDatabase.h"
#include "game/track/TrackManager.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UI.h"
#include "scenes/Scenes.h"
#include "scenes/ShippedGameFixture.h"
#include "scenes/Widgets.h"

namespace trilane::test {
namespace {

// The game scene with the shipped content and a player who owns enough for every chooser to show.
class LoadoutScreenTest : public ShippedGameTest {
protected:
    // The order matters: the player's data must exist and be saved before the scene loads, since
    // the loadout builds its choosers from what the player owns. Two characters, two themes, an
    // accessory and a power-up make each chooser appear.
    void SetUp() override {
        ShippedGameTest::SetUp();
        PlayerData::Create();
        PlayerData& data = *PlayerData::instance();
        data.characters = {"White Cat", "Ginger Fox"};
        data.themes = {"Day", "Night"};
        data.characterAccessories = {"White Cat:Top Hat"};
        data.consumables = {{Consumable::ConsumableType::COIN_MAG, 3}};
        data.Save();
        // The shop button shows only while a shop scene exists.
        if (!SceneManager::IsRegistered(LoadoutState::k_ShopSceneName))
            SceneManager::Register(LoadoutState::k_ShopSceneName, [](Scene&) {});
        ASSERT_TRUE(SceneManager::LoadSceneImmediate("main"));
        loadout = dynamic_cast<LoadoutState*>(GameManager::instance()->topState());
        ASSERT_NE(loadout, nullptr);
        loadout->openMissionPopup = [] {};
        loadout->openLeaderboard = [] {};
        ASSERT_LT(FramesUntilLoaded(), 30);
        // The preview character may arrive some frames after loading; the loop stops as soon as it
        // is there and gives up after 40 frames, which the assertion reports.
        for (int i = 0; i < 40 && !loadout->previewCharacter(); ++i) Frames(1);
        ASSERT_NE(loadout->previewCharacter(), nullptr);
    }
    // Looks at direct children only and returns null for an unknown name. The parent is used
    // unchecked, so it must not be null.
    static const Component* Child(const Component* parent, const char* name) {
        Transform* t = parent->transform();
        for (int i = 0; i < t->childCount(); ++i)
            if (t->GetChild(i)->name() == name) return UI::RectOf(t->GetChild(i)->gameObject());
        return nullptr;
    }

    // The preview's meshes as seen by the main camera, in canvas units.
    Rect PreviewOnCanvas() const {
        // Takes the box around each mesh, projects its eight corners through the camera and keeps
        // the extremes. A box is never smaller than its mesh, so the result may be a little larger
        // than what is seen but not smaller.
        std::vector<MeshRenderer*> renderers;
        loadout->previewCharacter()->GetComponentsInChildren(renderers);
        const Camera* camera = Camera::main();
        const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        const Canvas& canvas = *loadout->inventoryCanvas;
        // The extremes start the wrong way round so that the first corner replaces all four. With
        // no mesh at all the height stays negative and the size check in the layout test fails.
        float xMin = 1e9f, yMin = 1e9f, xMax = -1e9f, yMax = -1e9f;
        for (const MeshRenderer* r : renderers) {
            const Bounds b = r->bounds();
            for (int corner = 0; corner < 8; ++corner) {
                // Each bit of corner picks max or min on one axis: corner 5, binary 101, is max x,
                // min y, max z.
                const Vector3 p(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                                corner & 4 ? b.max().z : b.min().z);
                // The world fills the whole screen, also beside or above the canvas's frame.
                const Vector3 v = camera->WorldToViewportPoint(p, screen.x / screen.y);
                const Vector2 c = canvas.ScreenToCanvas(Vector2(v.x, v.y) * screen);
                xMin = std::min(xMin, c.x);
                xMax = std::max(xMax, c.x);
                yMin = std::min(yMin, c.y);
                yMax = std::max(yMax, c.y);
            }
        }
        return Rect(xMin, yMin, xMax - xMin, yMax - yMin);
    }

    LoadoutState* loadout = nullptr;
};

// Every control lies inside the screen and clear of the others, and the character preview stands
// in the open space between them, on a 9:16 and a 9:19.5 phone and in a landscape window.
TEST_F(LoadoutScreenTest, EveryControlAndThePreviewFitPhonesAndWindowsWithoutOverlaps) {
    for (const auto& size :
         {std::pair{1080, 1920}, std::pair{1080, 2340}, std::pair{720, 1560}, std::pair{1920, 1080}}) {
        Screen::SetResolution(size.first, size.second);
        Frames(2);  // the menu row lays itself out again
        // The power-up arrows sit one level deeper than those of the other choosers, and Child
        // does not search below direct children.
        const Component* powerupArrows = Child(loadout->powerupSelect.get(), "PowerupArrows");
        // These are the separate blocks of the screen, where no two may overlap. For counters,
        // theme and challenge the parent is taken, because the label or selector covers only a
        // part of its card.
        const std::pair<const char*, const Component*> parts[] = {
            {"coins", loadout->coinCounter->transform()->parent()->gameObject()->GetComponent<RectTransform>()},
            {"premium", loadout->premiumCounter->transform()->parent()->gameObject()->GetComponent<RectTransform>()},
            {"missions", loadout->missionButton.get()},
            {"scores", loadout->leaderboardButton.get()},
            {"shop", loadout->shopButton.get()},
            {"quit",
             Child(loadout->missionButton->transform()->parent()->gameObject()->GetComponent<RectTransform>(), "Quit")},
            {"settings", Child(loadout->inventoryCanvas.get(), "Settings")},
            {"character name", loadout->charNameDisplay.get()},
            {"previous character", Child(loadout->charSelect.get(), "Previous")},
            {"next character", Child(loadout->charSelect.get(), "Next")},
            {"accessories", loadout->accessoriesSelector.get()},
            {"theme", loadout->themeSelect->transform()->parent()->gameObject()->GetComponent<RectTransform>()},
            {"power-up", loadout->powerupSelect.get()},
            {"run", loadout->runButton.get()},
            {"challenge", loadout->challengeName->transform()->parent()->gameObject()->GetComponent<RectTransform>()},
        };
        // The contents of the cards have a list of their own, as each lies within its card and
        // would count as overlapping it in the list above.
        const std::pair<const char*, const Component*> inCards[] = {
            {"theme icon", loadout->themeIcon.get()},
            {"theme name", loadout->themeNameDisplay.get()},
            {"accessory icon", loadout->accessoryIconDisplay.get()},
            {"accessory name", loadout->accesoryNameDisplay.get()},
            {"accessory previous", Child(loadout->accessoriesSelector.get(), "Previous")},
            {"accessory next", Child(loadout->accessoriesSelector.get(), "Next")},
            {"theme previous", Child(loadout->themeSelect.get(), "Previous")},
            {"theme next", Child(loadout->themeSelect.get(), "Next")},
            {"power-up icon", loadout->powerupIcon.get()},
            {"power-up name", loadout->powerupName.get()},
            {"power-up count", loadout->powerupCount.get()},
            {"power-up previous", Child(powerupArrows, "Previous")},
            {"power-up next", Child(powerupArrows, "Next")},
            {"challenge name", loadout->challengeName.get()},
            {"challenge rule and best", loadout->challengeInfo.get()},
            {"previous challenge",
             Child(loadout->challengeName->transform()->parent()->gameObject()->GetComponent<RectTransform>(),
                   "PreviousChallenge")},
            {"next challenge",
             Child(loadout->challengeName->transform()->parent()->gameObject()->GetComponent<RectTransform>(),
                   "NextChallenge")},
        };
        const Vector2 canvas = loadout->inventoryCanvas->size();
        const auto overlap = [](const Rect& a, const Rect& b) {
            const Rect i = Rect::Intersect(a, b);
            return i.width * i.height;
        };
        const Rect preview = PreviewOnCanvas();
        for (size_t i = 0; i < std::size(parts); ++i) {
            ASSERT_NE(parts[i].second, nullptr) << parts[i].first;
            EXPECT_TRUE(parts[i].second->gameObject()->activeInHierarchy()) << parts[i].first;
            const Rect a = UI::RectOf(parts[i].second)->worldRect();
            EXPECT_GT(a.width, 0.0f) << parts[i].first;
            EXPECT_TRUE(a.xMin() >= 0 && a.yMin() >= 0 && a.xMax() <= canvas.x && a.yMax() <= canvas.y)
                << parts[i].first << " leaves the " << size.first << "x" << size.second << " screen";
            for (size_t j = i + 1; j < std::size(parts); ++j)
                EXPECT_EQ(overlap(a, UI::RectOf(parts[j].second)->worldRect()), 0.0f)
                    << parts[i].first << " overlaps " << parts[j].first << " at " << size.first << "x" << size.second;
            EXPECT_EQ(overlap(a, preview), 0.0f)
                << "the character hides behind " << parts[i].first << " at " << size.first << "x" << size.second;
        }
        // A fifth of the canvas height: on a canvas 1920 units high the character must fill more
        // than 384.
        EXPECT_GT(preview.height, canvas.y * 0.2f) << "a character too small to see";
        // Inside the choosers, the icons, names, count and arrows keep apart.
        for (size_t i = 0; i < std::size(inCards); ++i)
            for (size_t j = i + 1; j < std::size(inCards); ++j) {
                const Rect a = UI::RectOf(inCards[i].second)->worldRect();
                EXPECT_EQ(overlap(a, UI::RectOf(inCards[j].second)->worldRect()), 0.0f)
                    << inCards[i].first << " overlaps " << inCards[j].first;
            }
    }
}

// The shop button's badge says that something not owned yet can be bought: a character, a theme,
// or an accessory of an owned character; power-ups, never owned, do not count.
// CLOSE of the high-score list must not lie over GO: a double tap on it would close the list and
// start a run.
TEST_F(LoadoutScreenTest, TheScoresListClosesFromAPlaceClearOfGo) {
    // The panel is not opened: the rectangles of CLOSE and GO follow from the layout alone, so
    // both can be measured while the list is hidden.
    Transform* panel = loadout->inventoryCanvas->transform()->Find("FullLeaderboardPanel");
    ASSERT_NE(panel, nullptr);
    Transform* close = panel->Find("Close");
    ASSERT_NE(close, nullptr);
    for (const auto& size :
         {std::pair{1080, 1920}, std::pair{1080, 2340}, std::pair{720, 1560}, std::pair{1920, 1080}}) {
        Screen::SetResolution(size.first, size.second);
        Frames(1);
        const Rect closeRect = UI::RectOf(close->gameObject())->worldRect();
        const Rect go = UI::RectOf(loadout->runButton.get())->worldRect();
        const Rect both = Rect::Intersect(closeRect, go);
        EXPECT_EQ(both.width * both.height, 0.0f) << size.first << "x" << size.second;
        EXPECT_GT(closeRect.y, k_BannerBand);
    }
}

// The high-score list opens over everything on the loadout: the settings button built after it
// and the native ad's canvas stay under it or hidden.
TEST_F(LoadoutScreenTest, TheScoresListOpensOverTheSettingsButtonAndHidesTheNativeAd) {
    // The fixture replaced the loadout's hooks; a fresh scene has its own.
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("main"));
    // The member loadout belongs to the scene that the new load replaced, so this test works
    // through its own pointer.
    auto* fresh = dynamic_cast<LoadoutState*>(GameManager::instance()->topState());
    ASSERT_NE(fresh, nullptr);
    ASSERT_LT(FramesUntilLoaded(), 30);
    Frames(2);
    const int hidingBefore = HideNative::panelsUp();
    fresh->Openleaderboard();
    Frames(1);
    Transform* root = fresh->inventoryCanvas->transform();
    Transform* panel = root->Find("FullLeaderboardPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
    // Among siblings the later one is drawn over the earlier, so the panel needs the higher index.
    EXPECT_GT(panel->GetSiblingIndex(), root->Find("Settings")->GetSiblingIndex());
    EXPECT_EQ(HideNative::panelsUp(), hidingBefore + 1);
}

TEST_F(LoadoutScreenTest, TheShopBadgeShowsWhileSomethingNewIsAffordable) {
    const std::vector<std::string> allCatAccessories = {"White Cat:Top Hat", "White Cat:Red Scarf",
                                                        "White Cat:Sunglasses"};
    std::vector<std::string> catAndFox = allCatAccessories;
    catAndFox.insert(catAndFox.end(), {"Ginger Fox:Explorer Hat", "Ginger Fox:Green Bandana"});
    // Pairs of cases stand one coin apart: 299 leaves the badge off and 300, the scarf's price,
    // turns it on; likewise 2999 and 3000 for the night theme, with 3 premium in both. 2000 coins,
    // with the cat's accessories and both themes owned, do not reach the fox at 2400, so
    // accessories for the fox alone must not light the badge.
    const struct {
        const char* name;
        int coins, premium;
        std::vector<std::string> characters, accessories, themes;
        bool badge;
    } cases[] = {
        {"nothing to spend", 0, 0, {"White Cat"}, {}, {"Day"}, false},
        {"a coin short of the scarf", 299, 0, {"White Cat"}, {"White Cat:Top Hat"}, {"Day"}, false},
        {"the scarf", 300, 0, {"White Cat"}, {"White Cat:Top Hat"}, {"Day"}, true},
        {"a power-up alone", 1000, 0, {"White Cat"}, allCatAccessories, {"Day", "Night"}, false},
        {"accessories of a character not owned", 2000, 10, {"White Cat"}, allCatAccessories, {"Day", "Night"}, false},
        {"the fox", 2400, 0, {"White Cat"}, allCatAccessories, {"Day", "Night"}, true},
        {"a coin short of the night theme", 2999, 3, {"White Cat", "Ginger Fox"}, catAndFox, {"Day"}, false},
        {"the night theme", 3000, 3, {"White Cat", "Ginger Fox"}, catAndFox, {"Day"}, true},
    };
    ASSERT_NE(loadout->shopBadge.get(), nullptr);
    PlayerData& data = *PlayerData::instance();
    // The data is changed in memory without saving, and one frame later the badge must have
    // followed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data.coins = c.coins;
        data.premium = c.premium;
        data.characters = c.characters;
        // The lists may be shorter than in the case before, so the chosen character and theme go
        // back to entry 0, which each case has.
        data.usedCharacter = 0;
        data.characterAccessories = c.accessories;
        data.themes = c.themes;
        data.usedTheme = 0;
        Frames(1);
        EXPECT_EQ(loadout->shopBadge->activeSelf(), c.badge);
    }
}

// A save that fails puts the notice over the screen once, for a few seconds; it never catches a tap.
TEST_F(LoadoutScreenTest, AFailedSaveShowsTheNoticeOnceOverTheScreen) {
    EXPECT_EQ(GameObject::Find("SaveNotice"), nullptr);
    PlayerData& data = *PlayerData::instance();
    // This is a plain file and not a folder, so no save can be written at a path below it.
    const std::filesystem::path blocker = dataDir / "blocker";
    WriteFileBytes(blocker, {1});
    data.saveFile = (blocker / "save.bin").string();
    // The result of the first Save is not looked at: Flush makes sure the write has been tried,
    // and the next Save then reports that it failed.
    data.Save();
    data.Flush();
    ASSERT_FALSE(data.Save()) << "the last write failed";
    Frames(1);
    GameObject* notice = GameObject::Find("SaveNotice");
    ASSERT_NE(notice, nullptr);
    const Text* message = notice->GetComponentInChildren<Text>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text, PlayerData::k_FailedSaveNotice);
    // Neither the text nor its background takes raycasts, so a tap goes through to the control
    // below.
    EXPECT_FALSE(message->raycastTarget);
    EXPECT_FALSE(notice->GetComponent<Image>()->raycastTarget);
    Frames(static_cast<int>(SaveNotice::k_ShowSeconds * 30) + 2);
    EXPECT_EQ(GameObject::Find("SaveNotice"), nullptr);
    // A second failure stays quiet, even though the first notice is gone by now.
    ASSERT_FALSE(data.Save());
    Frames(2);
    EXPECT_EQ(GameObject::Find("SaveNotice"), nullptr);
}

// With the shipped content: the preview wears only the chosen accessory, and GO starts the run.
TEST_F(LoadoutScreenTest, ThePreviewWearsOnlyTheChosenAccessoryAndGoStartsTheShippedRun) {
    auto* character = loadout->previewCharacter()->GetComponent<Character>();
    ASSERT_EQ(character->characterName, "White Cat");
    for (const auto& accessory : character->accessories) EXPECT_FALSE(accessory->gameObject()->activeInHierarchy());
    // One step on from wearing nothing lands on the first owned accessory, which is entry 0 of the
    // character's own list.
    loadout->ChangeAccessory(1);
    EXPECT_EQ(loadout->accesoryNameDisplay->text, "Top Hat");
    EXPECT_TRUE(character->accessories[0]->gameObject()->activeInHierarchy());
    EXPECT_FALSE(character->accessories[1]->gameObject()->activeInHierarchy());

    RectTransform* go = UI::RectOf(loadout->runButton.get());
    EventSystem::Click(go->canvas()->CanvasToScreen(go->worldRect().center()));
    // No frame is stepped between the tap and this check, so GO has to switch states within the
    // click itself.
    EXPECT_EQ(GameManager::instance()->topState()->GetName(), "Game");
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

}  // namespace
}  // namespace trilane::test

namespace trilane::test {
namespace {

// Starts from the same loaded scene and player; taps go through the event system to the centre of
// a control, so the controls are worked by position and not by calling their handlers.
class ChallengeChooserTest : public LoadoutScreenTest {
protected:
    void Tap(const Component* control) {
        RectTransform* rect = UI::RectOf(control);
        EventSystem::Click(rect->canvas()->CanvasToScreen(rect->worldRect().center()));
    }
    // The arrows are siblings of the name label, so they are looked up under its parent.
    const Component* Arrow(const char* name) const {
        return Child(loadout->challengeName->transform()->parent()->gameObject()->GetComponent<RectTransform>(), name);
    }
};

// The arrows cycle the modes both ways; a chosen mode marks its run in the HUD, the run ends on
// the loadout without a game-over screen or a high score, and the chooser then shows its best.
TEST_F(ChallengeChooserTest, TappingTheArrowsChoosesAModeThatMarksItsRunAndKeepsItsBest) {
    // The modes form a ring of four. Four steps forward come back to the normal run, one step back
    // from there wraps to One life, and that choice is the one GO starts below.
    const struct {
        const char* arrow;
        const char* name;
    } taps[] = {{"NextChallenge", "Sprint"},
                {"NextChallenge", "Weekly"},
                {"NextChallenge", "One life"},
                {"NextChallenge", "Normal run"},
                {"PreviousChallenge", "One life"}};
    EXPECT_EQ(loadout->challengeName->text, "Normal run");
    const size_t highscores = PlayerData::instance()->highscores.size();
    for (const auto& t : taps) {
        Tap(Arrow(t.arrow));
        EXPECT_EQ(loadout->challengeName->text, t.name);
    }
    Tap(loadout->runButton.get());
    auto* run = dynamic_cast<GameState*>(GameManager::instance()->topState());
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(run->challengeMark->gameObject()->activeInHierarchy());
    EXPECT_EQ(run->challengeMark->text, "ONE LIFE");
    TrackManager* track = run->trackManager.get();
    // The track may stand still for a while before the run; frames counted from the tap would
    // include that wait and could leave the score at 0.
    for (int i = 0; i < 400 && !track->isMoving(); ++i) Frames(1);
    Frames(90);
    // A score of 0 would equal the best of a mode never played, and the check on Best would prove
    // nothing.
    ASSERT_GT(track->score(), 0);
    track->characterController->SetCurrentLife(0);
    // Read right after the life is gone and before another frame, so the stored best has to equal
    // the score at that moment.
    const int score = track->score();
    // Waits for the loadout itself to be on top; a stop at the game-over state would use up the
    // 200 frames and fail.
    for (int i = 0; i < 200 && GameManager::instance()->topState() != loadout; ++i) Frames(1);
    ASSERT_EQ(GameManager::instance()->topState(), loadout);
    EXPECT_EQ(ChallengeRun::Best(ChallengeKind::OneLife), score);
    EXPECT_EQ(ChallengeRun::Best(ChallengeKind::Sprint), 0);
    EXPECT_EQ(PlayerData::instance()->highscores.size(), highscores) << "a challenge enters no high score";
    EXPECT_EQ(loadout->challengeName->text, "One life") << "the choice holds for the next run";
    EXPECT_NE(loadout->challengeInfo->text.find("NEW BEST " + std::to_string(score)), std::string::npos)
        << loadout->challengeInfo->text;
    // The last scores are not tied to this test's scene, so they are cleared to keep this result
    // out of later tests.
    ChallengeRun::ForgetLastScores();
}

}  // namespace
}  // namespace trilane::test
