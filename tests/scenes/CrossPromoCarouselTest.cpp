// The embedded cross-promotion carousel worked by taps and drags: the endless wrap, the snap,
// the arrows and dots, the install button, and the card remembered across launches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/services/AnalyticsManager.h"
#include "game/services/CrossPromoItem.h"
#include "platform/analytics/AppAnalytics.h"
#include "platform/core/Application.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/CrossPromoFixture.h"

namespace trilane::test {
namespace {

// The app events the screens send, by name, through a running analytics manager.
struct AppEventRecorder final : AppAnalytics {
    std::vector<std::string> events;
    void LogEvent(const std::string& name) override { events.push_back(name); }
    // Answers at once, within the call, so the manager has its result without any frames being
    // run.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) override {
        onDone(DependencyStatus::Available);
    }
    std::shared_ptr<AppAnalyticsHandle> DefaultInstance() override { return std::make_shared<AppAnalyticsHandle>(); }
};

// Installs a recorder and an analytics manager for the rest of the test; the count of name sent.
struct AppEvents {
    std::shared_ptr<AppEventRecorder> recorder = std::make_shared<AppEventRecorder>();
    AppEvents() {
        // Set before the manager is created, so that the manager finds the recorder from its
        // start.
        AppAnalytics::Set(recorder);
        GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
    }
    ~AppEvents() { AppAnalytics::Set(nullptr); }
    long Count(const std::string& name) const {
        return std::count(recorder->events.begin(), recorder->events.end(), name);
    }
};

// Cards 400 wide with the 5-unit gap: a strip of 3 x 405.
constexpr float k_Narrow = 400.0f;
constexpr float k_Strip = 3 * 405.0f;

TEST_F(CrossPromoTest, TheCardsAreTheListedAppsInOrderAndAMissingPictureLeavesTheName) {
    Open();
    ASSERT_EQ(loop->Page.size(), 3u);
    ASSERT_EQ(loop->PageIndicators.size(), 3u);
    const char* names[] = {"Pebble Drift", "Lantern Keep", "Comet Garden"};
    // With the default width the cards are 765 apart and the strip is 3 x 765 = 2295. Card 1 moved
    // to the left end sits at 765 - 2295 = -1530, and -1530 - 765 + 4590 = 2295 leaves remainder
    // 0, just as it does at 765.
    for (int i = 0; i < 3; ++i) {
        auto* item = loop->Page[static_cast<size_t>(i)]->gameObject()->GetComponent<CrossPromoItem>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Appname->text, names[i]);
        // In order along the strip, though the endless wrap may have moved a card to the far end.
        EXPECT_FLOAT_EQ(std::fmod(cardX(i) - i * 765.0f + 2 * 2295.0f, 2295.0f), 0.0f) << names[i];
        // Card 1 is the one without a picture: its image is off, while its name was still checked
        // above.
        EXPECT_EQ(item->AdImag->isActiveAndEnabled(), i != 1) << names[i];
    }
}

TEST_F(CrossPromoTest, ACardPastTheLoopDistanceJumpsTheWholeStripToTheOtherEnd) {
    Open(k_Narrow);
    ASSERT_EQ(loop->_pageDistance, 405);
    // Half the strip: 1215 / 2 = 607.5. A card further than this from the centre, on either side,
    // is moved by a whole strip.
    ASSERT_FLOAT_EQ(loop->loopValue, k_Strip / 2);
    // A card's place on screen is the panel's x plus its own. At -700 card 0 is past -607.5 and
    // goes to 1215. At 300 cards 1 and 2 stand at 705 and 1110, past 607.5, and go to -810 and
    // -405. At -600 card 0 is still inside.
    const struct {
        const char* what;
        float panel;
        float expected[3];
    } cases[] = {
        {"dragged left, the first card goes to the right end", -700, {k_Strip, 405, 810}},
        {"dragged right, the last two go to the left end", 300, {0, 405 - k_Strip, 810 - k_Strip}},
        {"within the loop distance nothing moves", -600, {0, 405, 810}},
    };
    for (const auto& c : cases) {
        // Puts the cards back in their starting places, since the case before may have wrapped
        // some of them.
        for (int i = 0; i < 3; ++i) loop->Page[static_cast<size_t>(i)]->anchoredPosition.x = i * 405.0f;
        loop->BeginDrag();  // holds the strip where it is put
        loop->Panel->anchoredPosition.x = c.panel;
        Frames(1);
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(cardX(i), c.expected[i]) << c.what << ", card " << i;
    }
}

TEST_F(CrossPromoTest, AfterADragTheStripSnapsToTheNearestCardAndRemembersIt) {
    Open();
    // Cards are 765 apart, so after -500 card 1 is 265 from the centre and card 0 is 500 away.
    Drag(-500);  // card 1 is nearer the centre than card 0 now
    Settle();
    EXPECT_EQ(loop->minButtonNum, 1);
    // A card is centred when the panel's x cancels its own. Comparing with cardX(1), not a fixed
    // -765, holds even if the card was wrapped.
    EXPECT_FLOAT_EQ(panelX(), -cardX(1));
    EXPECT_EQ(PlayerPrefs::GetInt("START", -1), 1);
    // From -765 to -565: card 1 is 200 away and card 0 is 565 away, so card 1 stays the nearest.
    Drag(200);  // not far enough to reach card 0: back to card 1
    Settle();
    EXPECT_EQ(loop->minButtonNum, 1);
    EXPECT_FLOAT_EQ(panelX(), -cardX(1));
}

TEST_F(CrossPromoTest, HalfWayBetweenTwoCardsTheHigherOneIsShown) {
    Open(k_Narrow);
    loop->BeginDrag();
    // Half of the 405 spacing: cards 0 and 1 are both exactly 202.5 from the centre, and the tie
    // goes to the higher index.
    loop->Panel->anchoredPosition.x = -202.5f;
    Frames(1);
    EXPECT_EQ(loop->minButtonNum, 1);
    loop->EndDrag();
    Settle();
    EXPECT_FLOAT_EQ(panelX(), -405.0f);
}

TEST_F(CrossPromoTest, TheArrowsWrapAroundAndTheLastCardsNextIsBesideIt) {
    Open(k_Narrow);
    const struct {
        const char* button;
        int from, to;
    } cases[] = {{"Panel/Next", 2, 0}, {"Panel/Pre", 0, 2}, {"Panel/Next", 0, 1}, {"Panel/Pre", 1, 0}};
    for (const auto& c : cases) {
        loop->GotoBtn(c.from);
        Settle();
        ASSERT_EQ(loop->minButtonNum, c.from);
        // Taken once the strip is at rest, so the difference below is the tap's movement alone.
        const float before = panelX();
        Tap(Named(c.button));
        Settle();
        EXPECT_EQ(loop->minButtonNum, c.to) << c.button << " from " << c.from;
        EXPECT_FLOAT_EQ(panelX(), -cardX(c.to));
        // One step along the strip, the way the arrow points, never back across the others.
        const float step = std::string(c.button) == "Panel/Next" ? -405.0f : 405.0f;
        // Checks the direction as well as the card. Next from card 2 at -810 must go on to -1215,
        // where card 0 has been wrapped to, and not back by 810 to card 0's old place.
        EXPECT_FLOAT_EQ(panelX() - before, step) << c.button << " from " << c.from;
    }
}

TEST_F(CrossPromoTest, ADotShowsItsCardAndIsTheOnlyOneSelected) {
    Open();
    Tap(loop->PageIndicators[2].get());
    Settle();
    EXPECT_EQ(loop->minButtonNum, 2);
    // Goes through all three dots, so the one that was selected before must have returned to the
    // plain sprite and the smaller width.
    for (int i = 0; i < 3; ++i) {
        const Image* dot = loop->PageIndicators[static_cast<size_t>(i)]->gameObject()->GetComponent<Image>();
        EXPECT_EQ(dot->sprite, i == 2 ? buttons->CrossPromoData->Selected : buttons->CrossPromoData->Unselected);
        EXPECT_EQ(UI::RectOf(dot)->rect().width, i == 2 ? 40.0f : 28.0f);
    }
}

TEST_F(CrossPromoTest, InstallOpensTheStorePageReportsAndMovesOn) {
    std::vector<std::string> opened;
    // Stands in for the platform's browser and returns true, so the install button sees the page
    // as opened.
    Application::SetURLOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // Created before the tap so that the manager is already running when the install event is
    // sent.
    AppEvents reported;
    Open();
    Settle();
    auto* item = loop->Page[0]->gameObject()->GetComponent<CrossPromoItem>();
    Tap(item->DownloadAppbtn.get());
    Settle();
    // The opener holds a reference to the local list above, so it must be removed before that list
    // goes out of scope.
    Application::SetURLOpener(nullptr);
    EXPECT_EQ(opened,
              std::vector<std::string>{std::string(CrossPromoItem::StorePagePrefix()) + "org.example.pebbledrift"});
    EXPECT_EQ(reported.Count("More Games"), 1);
    EXPECT_EQ(loop->minButtonNum, 1);
}

TEST_F(CrossPromoTest, TheShownCardIsStoredWhenItChangesNotEveryFrame) {
    Open();
    Settle();
    const std::filesystem::path prefs = dataDir / "prefs.json";
    // Opening may already have written the settings. With the file gone, its reappearing is proof
    // of a new write.
    std::filesystem::remove(prefs);
    Frames(90);
    EXPECT_FALSE(std::filesystem::exists(prefs)) << "nothing changed, yet the settings were written";
    loop->Next();
    Frames(1);
    EXPECT_TRUE(std::filesystem::exists(prefs));
    // Drops the values held in memory, so the next read has to come from the file and shows that
    // the new card really got there.
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("START", -1), 1);
}

TEST_F(CrossPromoTest, TheNextLaunchShowsTheCardShownLast) {
    Open();
    Tap(loop->PageIndicators[2].get());
    Settle();
    // A new launch: a fresh engine and the settings read again from the data folder.
    Engine::Get().Reset();
    // Without this the card could come from memory, and the test would not show that it was stored
    // on disk.
    PlayerPrefs::Unload();
    EventSystem::Reset();
    Build(ThreeApps());
    Open();
    EXPECT_EQ(loop->minButtonNum, 2);
    // Checked before Settle: the carousel must open on the stored card, not slide to it from the
    // first.
    EXPECT_FLOAT_EQ(panelX(), -cardX(2));
    Settle();
    EXPECT_FLOAT_EQ(panelX(), -cardX(2));
}

TEST_F(CrossPromoTest, AStoredCardThatIsNoLongerListedFallsBackToTheFirst) {
    // 3 is one past the last index, -1 lies below the first, and 1000 is far out of range.
    for (int stored : {3, -1, 1000}) {
        PlayerPrefs::SetInt("START", stored);
        Engine::Get().Reset();
        EventSystem::Reset();
        Build(ThreeApps());
        // Cleared after Build, so the warning has to come from opening the carousel in this round.
        log.Clear();
        Open();
        EXPECT_EQ(loop->minButtonNum, 0) << stored;
        EXPECT_FLOAT_EQ(panelX(), 0.0f) << stored;
        EXPECT_TRUE(log.Contains("is not one of the 3 cards", LogType::Warning)) << stored;
    }
}

TEST_F(CrossPromoTest, TheButtonShowsOnlyWithAnAppToShowAndReportsItsPress) {
    AppEvents reported;
    Open();
    EXPECT_EQ(reported.Count("More_Games_Button"), 1);

    CrossPromotionDataBase onlySelf = ThreeApps();
    // Keeps just the first entry, the one that stands for the running app, which is never offered
    // to the player.
    onlySelf.AppList.resize(1);
    CrossPromotionDataBase childBuild = ThreeApps();
    childBuild.ChildApp = true;
    const struct {
        const char* what;
        CrossPromotionDataBase list;
        bool shown;
    } cases[] = {{"an empty list", CrossPromotionDataBase{}, false},
                 {"only this app", onlySelf, false},
                 {"a child build with one child app", childBuild, true}};
    for (const auto& c : cases) {
        Engine::Get().Reset();
        EventSystem::Reset();
        CrossPromotionDataBase list = c.list;
        // Marks the default-built empty list as loaded too, so that a hidden button is due to the
        // list's content and not to its not being loaded.
        list.loaded = true;
        Build(list);
        EXPECT_EQ(buttons->button->gameObject()->activeSelf(), c.shown) << c.what;
        // A hidden button cannot be pressed, so there is no carousel to look at.
        if (!c.shown) continue;
        Open();
        // Opening the child build shows a single card, though its list has the same entries as the
        // three-card one.
        EXPECT_EQ(loop->Page.size(), 1u) << c.what;
    }
}

TEST_F(CrossPromoTest, WithNoCardsTheCarouselDoesNothing) {
    Engine::Get().Reset();
    EventSystem::Reset();
    CrossPromotionDataBase onlySelf = ThreeApps();
    onlySelf.AppList.resize(1);
    Build(onlySelf);
    // Switched on directly, because the button that normally opens the carousel is hidden for this
    // list.
    loop->gameObject()->SetActive(true);
    Frames(5);
    // With no cards there is no index to wrap to, so both arrows must leave the shown card at 0.
    loop->Next();
    loop->Pre();
    Frames(5);
    EXPECT_TRUE(loop->Page.empty());
    EXPECT_EQ(loop->minButtonNum, 0);
    // No card was shown, so no card may be stored either.
    EXPECT_FALSE(std::filesystem::exists(dataDir / "prefs.json"));
}

}  // namespace
}  // namespace trilane::test
