/*
 * Checks the game-over state and its canvas: layout, texts, sound and the wiring of its parts. The
 * tests end a run through RunAndDie or by setting the life to 0, then read the state through over,
 * which the base fixture provides together with data, manager, track and controller. Layout tests
 * gather named rectangles, pass them to one shared check and repeat this for each resolution.
 * Stored scores are set before the run starts, as the screen that follows lists and compares them.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/flow/GameOverFixture.h"
#include "game/hooks/RunServices.h"
#include "game/progress/MissionEntry.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/LeaderboardScreen.h"

namespace trilane::test {
namespace {

using Part = std::pair<std::string, Rect>;

class GameOverScreenTest : public GameOverTest {
protected:
    // Every part lies inside bounds and clear of the others.
    static void ExpectLaidOut(const std::vector<Part>& parts, const Rect& bounds, const std::string& where) {
        // Each pair is compared once, as j starts past i; rectangles that merely share an edge
        // have an intersection of zero area and pass.
        for (size_t i = 0; i < parts.size(); ++i) {
            const Rect& a = parts[i].second;
            // A collapsed part has no area and could never overlap another, so it has to fail
            // here.
            EXPECT_GT(a.width * a.height, 0.0f) << parts[i].first << where;
            // The intersection equals a only if no side of a is cut off by bounds.
            EXPECT_EQ(Rect::Intersect(a, bounds), a) << parts[i].first << " leaves its place" << where;
            for (size_t j = i + 1; j < parts.size(); ++j) {
                const Rect overlap = Rect::Intersect(a, parts[j].second);
                EXPECT_EQ(overlap.width * overlap.height, 0.0f)
                    << parts[i].first << " overlaps " << parts[j].first << where;
            }
        }
    }
    static Rect Of(const Component* c) { return UI::RectOf(c)->worldRect(); }
    static Rect Of(const GameObject* g) { return UI::RectOf(g)->worldRect(); }
    // The canvas's own size is used and not the resolution, since the canvas may be scaled.
    static Rect Screen(const Canvas* canvas) { return Rect(0, 0, canvas->size().x, canvas->size().y); }

    // The active rows of a container, each as a part.
    static std::vector<Part> Children(const RectTransform* container, const char* what) {
        // Names carry the child index, so an inactive child leaves a gap: with child 1 off, the
        // rows are row0 and row2.
        std::vector<Part> rows;
        Transform* t = container->transform();
        for (int i = 0; i < t->childCount(); ++i)
            if (t->GetChild(i)->gameObject()->activeSelf())
                rows.push_back({what + std::to_string(i), Of(t->GetChild(i)->gameObject())});
        return rows;
    }
};

// Two phones and a landscape desktop window.
const std::pair<int, int> k_Screens[] = {{1080, 1920}, {1080, 2340}, {720, 1560}, {1920, 1080}};

TEST_F(GameOverScreenTest, TheScreenFitsOnPhonesAndWindowsWithoutOverlaps) {
    // Four scores, one more than the mini list has room for beside the player's row, and all meant
    // to stay far above what this run earns.
    data->highscores = {{"A", 900000}, {"B", 800000}, {"C", 700000}, {"D", 600000}};
    // An empty hook is enough to make the replay button appear, so the layout is checked with that
    // part on it too.
    RunServices::hooks().watchReplay = [] {};
    RunAndDie(0, 0);
    for (const auto& [w, h] : k_Screens) {
        Screen::SetResolution(w, h);
        Frames(1);
        const std::string where = " at " + std::to_string(w) + "x" + std::to_string(h);
        Transform* root = over->canvas->transform();
        ExpectLaidOut({{"title", Of(root->Find("Title")->gameObject())},
                       {"score", Of(over->scoreText.get())},
                       {"list", Of(over->miniLeaderboard->entriesRoot.get())},
                       {"leaderboard", Of(ScreenButton("Leaderboard"))},
                       {"summary", Of(root->Find("RunSummary")->gameObject())},
                       {"offer", Of(over->addButton.get())},
                       {"run again", Of(ScreenButton("RunAgain"))},
                       {"loadout", Of(ScreenButton("Loadout"))},
                       {"shop", Of(ScreenButton("Shop"))},
                       {"watch replay", Of(over->watchReplayButton.get())}},
                      Screen(over->canvas.get()), where);
        // The ads button stands inside the offer button, so it is checked for containment and left
        // out of the parts above, where it would count as an overlap.
        EXPECT_EQ(Rect::Intersect(Of(over->adsButton.get()), Of(over->addButton.get())), Of(over->adsButton.get()));
        const std::vector<Part> rows = Children(over->miniLeaderboard->entriesRoot.get(), "row");
        EXPECT_EQ(rows.size(), 4u) << "three stored rows and the player's" << where;
        ExpectLaidOut(rows, Of(over->miniLeaderboard->entriesRoot.get()), where);
    }
}

// "Watch replay" stands on the screen only where replays can be watched, and asks for one.
TEST_F(GameOverScreenTest, WatchReplayIsOfferedOnlyWhereThereIsOneToWatch) {
    const struct { bool canWatch; } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        int asked = 0;
        // The hooks are shared beyond this test. The lambda refers to asked, which ends with each
        // pass, so the old hook is dropped before the next run and after the loop.
        RunServices::hooks().watchReplay = nullptr;
        if (c.canWatch) RunServices::hooks().watchReplay = [&asked] { ++asked; };
        RunAndDie(0, 0);
        ASSERT_EQ(over->watchReplayButton->gameObject()->activeInHierarchy(), c.canWatch);
        if (c.canWatch) {
            RectTransform* rect = UI::RectOf(over->watchReplayButton.get());
            EventSystem::Click(rect->canvas()->CanvasToScreen(rect->worldRect().center()));
            EXPECT_EQ(asked, 1);
        }
        over->GoToLoadout();
        Frames(2);
    }
    RunServices::hooks().watchReplay = nullptr;
}

// The screen says what the run brought in, and says it again for the next run's end.
TEST_F(GameOverScreenTest, TheSummaryShowsTheRunsDistanceCoinsAndGems) {
    // Joins the three texts with a bar after each: a run of 150.7 m with 12 coins and 3 gems reads
    // "150 m|12|3|", the distance being cut and not rounded.
    const auto shown = [this] {
        Transform* row = over->canvas->transform()->Find("RunSummary");
        std::string texts;
        for (const char* part : {"Distance", "Coins", "Premium"})
            texts += row->Find(part)->gameObject()->GetComponent<Text>()->text + "|";
        return texts;
    };
    RunAndDie(12, 3);
    const std::string distance = std::to_string(static_cast<int>(track->worldDistance())) + " m";
    EXPECT_EQ(shown(), distance + "|12|3|");
    over->RunAgain();
    // The zeros expected after this second run prove that the 12 and 3 of the first are not
    // carried over.
    RunAndDie(0, 0);
    EXPECT_EQ(shown(), std::to_string(static_cast<int>(track->worldDistance())) + " m|0|0|");
}

TEST_F(GameOverScreenTest, TheMissionsPopupAndTheFullListFitOnPhonesAndWindows) {
    data->highscores.clear();
    // The scores run from 1000000 down to 999987, out of reach of this run, so the list stays at
    // 14 rows.
    for (int i = 0; i < 14; ++i) data->highscores.push_back({"P" + std::to_string(i), 1000000 - i});
    // A kind whose progress adds up over runs, so the run's start keeps it complete.
    data->missions[0] = MissionBase::GetNewMissionFromType(MissionBase::MissionType::PICKUP);
    data->missions[0]->Created();
    data->missions[0]->progress = data->missions[0]->max;
    RunAndDie(0, 0);
    ASSERT_TRUE(over->missionPopup->gameObject()->activeInHierarchy()) << "a complete mission opens the popup";
    // Popup and full list are both open from here on, so each resolution lays out the two at once;
    // they are checked separately because they may cover each other.
    over->OpenLeaderboard();
    for (const auto& [w, h] : k_Screens) {
        Screen::SetResolution(w, h);
        Frames(1);
        const std::string where = " at " + std::to_string(w) + "x" + std::to_string(h);
        const Rect screen = Screen(over->canvas.get());

        MissionUI* popup = over->missionPopup.get();
        Transform* panel = popup->transform()->Find("Panel");
        ExpectLaidOut({{"panel", Of(panel->gameObject())}}, screen, where);
        ExpectLaidOut({{"title", Of(panel->Find("Title")->gameObject())},
                       {"missions", Of(popup->missionPlace.get())},
                       {"close", Of(panel->Find("Close")->gameObject())}},
                      Of(panel->gameObject()), where);
        const std::vector<Part> rows = Children(popup->missionPlace.get(), "mission");
        EXPECT_EQ(rows.size(), 3u) << where;
        ExpectLaidOut(rows, Of(popup->missionPlace.get()), where);
        // The row's parts are held to the row's own rectangle, not the list's, so a text that
        // spills into the next row fails.
        auto* entry = popup->missionPlace->transform()->GetChild(0)->gameObject()->GetComponent<MissionEntry>();
        ASSERT_TRUE(entry);
        ExpectLaidOut({{"description", Of(entry->descText.get())},
                       {"reward", Of(entry->rewardText.get())},
                       {"claim", Of(entry->claimButton.get())}},
                      rows[0].second, where);

        Leaderboard* full = over->fullLeaderboard.get();
        Transform* overlay = full->transform();
        ExpectLaidOut({{"title", Of(overlay->Find("Title")->gameObject())},
                       {"list", Of(full->entriesRoot.get())},
                       {"close", Of(overlay->Find("Close")->gameObject())}},
                      screen, where);
        const std::vector<Part> scores = Children(full->entriesRoot.get(), "score");
        EXPECT_EQ(scores.size(), 14u) << "every stored score; the run's does not make the list" << where;
        ExpectLaidOut(scores, Of(full->entriesRoot.get()), where);
    }
}

// The rows are copies of a template built with the shared widgets: each copy's button tints its
// own picture when pressed, and the dark texts on the light rows carry no drop shadow.
TEST_F(GameOverScreenTest, EachMissionRowPressesItsOwnButtonAndReadsWithoutShadows) {
    RunAndDie(0, 0);
    MissionUI* popup = over->missionPopup.get();
    popup->Open();
    Frames(1);
    Transform* rows = popup->missionPlace->transform();
    ASSERT_GE(rows->childCount(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* entry = rows->GetChild(i)->gameObject()->GetComponent<MissionEntry>();
        ASSERT_TRUE(entry) << "row " << i;
        Button* claim = entry->claimButton.get();
        ASSERT_TRUE(claim) << "row " << i;
        EXPECT_EQ(claim->targetGraphic.get(), claim->gameObject()->GetComponent<Image>()) << "row " << i;
        for (const Text* text : {entry->descText.get(), entry->progressText.get(), entry->rewardText.get()})
            EXPECT_EQ(text->shadowColor.a, 0.0f) << text->gameObject()->name() << " of row " << i;
    }
}

// The game scene's game-over state is the real one, wired to its screen.
TEST(GameOverBest, AScoreIsANewBestOnlyAboveEveryStoredOne) {
    // A tie is not a best: 50 against 50 is false, 51 is true. With nothing stored, 1 is a best
    // and 0 is not. In the last case 60 beats the first entry but not 70, so looking at the first
    // entry alone would fail.
    const struct {
        int score;
        std::vector<HighscoreEntry> stored;
        bool best;
    } cases[] = {
        {0, {}, false},
        {1, {}, true},
        {50, {{"A", 50}}, false},
        {51, {{"A", 50}}, true},
        {60, {{"A", 10}, {"B", 70}}, false},  // the list need not be sorted for this
    };
    for (const auto& c : cases) EXPECT_EQ(GameOverState::IsNewBest(c.score, c.stored), c.best) << c.score;
}

// The run's score stands large under the title; a run above every stored score turns the title
// into "New best!" and plays its fanfare, an ordinary run says "GAME OVER".
TEST_F(GameOverScreenTest, TheScoreShowsLargeAndANewBestSaysSo) {
    over->newBestSound = AudioClip::Create("best", 4000, 1, 8000);
    data->highscores.clear();
    StartRunning();
    // Two seconds of running make the score positive; a score of 0 is no best even with an empty
    // list, so the checks below depend on it.
    Frames(60);
    controller->SetCurrentLife(0);
    // The screen need not change in the same frame as the life; up to 120 frames are allowed, and
    // the assertion after the loop tells a timeout from success.
    for (int i = 0; i < 120 && manager->topState() != over; ++i) Frames(1);
    ASSERT_EQ(manager->topState(), over);
    ASSERT_GT(track->score(), 0);
    EXPECT_EQ(over->scoreText->text, std::to_string(track->score()));
    EXPECT_TRUE(over->newBest());
    EXPECT_EQ(over->titleText->text, GameOverState::k_NewBestText);
    EXPECT_TRUE(over->audio->isPlaying());
    // The title changes size for a moment on a best; after a second it is back at 80, so the score
    // must be larger than 160.
    Frames(30);
    EXPECT_GT(over->scoreText->fontSize, 2 * over->titleText->fontSize);
    EXPECT_EQ(over->titleText->fontSize, 80) << "the pop is over";
    over->RunAgain();

    data->highscores = {{"A", 900000}};
    // Stopped by hand, so that a fanfare left over from the first run cannot be taken for one of
    // the second.
    over->audio->Stop();
    StartRunning();
    Frames(60);
    controller->SetCurrentLife(0);
    for (int i = 0; i < 120 && manager->topState() != over; ++i) Frames(1);
    ASSERT_EQ(manager->topState(), over);
    EXPECT_FALSE(over->newBest());
    EXPECT_EQ(over->titleText->text, GameOverState::k_TitleText);
    EXPECT_EQ(over->scoreText->text, std::to_string(track->score()));
    EXPECT_FALSE(over->audio->isPlaying());
}

TEST_F(GameOverScreenTest, TheGameOverScreenIsWiredToItsState) {
    EXPECT_EQ(manager->FindState("GameOver"), over);
    EXPECT_EQ(GameOverState::Instance(), over);
    for (const Component* part :
         std::initializer_list<const Component*>{over->canvas.get(), over->missionPopup.get(), over->adsButton.get(),
                                                 over->miniLeaderboard.get(), over->fullLeaderboard.get()})
        EXPECT_TRUE(part);
    EXPECT_TRUE(over->addButton);
    EXPECT_EQ(over->miniLeaderboard->entriesCount, k_MiniLeaderboard.entriesCount);
    EXPECT_TRUE(over->miniLeaderboard->playerEntry->inputName);
    // The scene starts outside this state, so its canvas stays hidden until the state is entered.
    EXPECT_FALSE(Shown(over->canvas.get()));
}

}  // namespace
}  // namespace trilane::test
