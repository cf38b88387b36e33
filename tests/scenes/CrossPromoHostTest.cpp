// The full-screen cross-promotion carousel: it opens by itself 5 s after launch, shows its close
// button 2 s later, opens once per launch and never over a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/bot/AutoplayBot.h"
#include "game/flow/GameManager.h"
#include "game/services/ShowCrossPromInt.h"
#include "platform/assets/AssetBundles.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "scenes/CrossPromoFixture.h"
#include "scenes/ShippedGameFixture.h"

namespace trilane::test {
namespace {

// Seconds become frame counts through this: 5 * 30 = 150 frames stand for five seconds. It has to
// agree with the time step that Frames advances by, or each wait below misses its moment.
constexpr int k_FramesPerSecond = 30;

class CrossPromoHostTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Launch(ThreeApps());
    }
    // Can run again within a test, after an engine reset, to refresh host and loop, which would
    // otherwise point at destroyed objects. The list goes in once the host is built and replaces
    // what the host holds by then. A failed ASSERT_NE leaves only this method, not the test that
    // called it.
    void Launch(CrossPromotionDataBase list) {
        BuildCrossPromoHost();
        host = ShowCrossPromInt::Instance();
        ASSERT_NE(host, nullptr);
        *host->CrossPromoData = std::move(list);
        loop = host->FullSizeAd->GetComponent<ScrolRectSnapLoop>();
    }
    bool open() const { return host->FullSizeAd->activeSelf(); }
    bool closable() const { return loop->CloseBtn->activeInHierarchy(); }

    ShowCrossPromInt* host = nullptr;
    ScrolRectSnapLoop* loop = nullptr;
};

TEST_F(CrossPromoHostTest, ItOpensFiveSecondsAfterLaunchAndIsClosableTwoSecondsLater) {
    // Up to frame 148 the page must stay shut, and by frame 151 it must be open, which brackets
    // the 150th.
    Frames(5 * k_FramesPerSecond - 2);
    EXPECT_FALSE(open());
    Frames(3);
    ASSERT_TRUE(open());
    // ThreeApps lists four entries; the one whose package is the current app's gets no card.
    EXPECT_EQ(loop->Page.size(), 3u);
    // A card covers the whole canvas.
    EXPECT_EQ(loop->_pagewidth, 1080);
    EXPECT_FALSE(closable());
    // 57 more frames reach frame 208, still short of 60 frames after the opening; 4 more reach
    // 212, past it whichever frame from 149 to 151 opened the page.
    Frames(2 * k_FramesPerSecond - 3);
    EXPECT_FALSE(closable());
    Frames(4);
    ASSERT_TRUE(closable());
    EventSystem::Click(CentreOnScreen(loop->CloseBtn->GetComponent<Button>()));
    Frames(1);
    EXPECT_FALSE(open());
}

TEST_F(CrossPromoHostTest, ItOpensOncePerLaunchAndASecondHostGoesAway) {
    Frames(6 * k_FramesPerSecond);
    ASSERT_TRUE(open());
    host->CloseAd();
    // Another copy, as a scene built again would make: it destroys itself and asks for nothing.
    GameObject* copy = GameObject::Create("SecondHost");
    copy->AddComponent<ShowCrossPromInt>();
    host->showad();
    Frames(20 * k_FramesPerSecond);
    EXPECT_EQ(ShowCrossPromInt::Instance(), host);
    EXPECT_EQ(FindObjectOfType<ShowCrossPromInt>(true), host);
    EXPECT_FALSE(open());
    EXPECT_TRUE(host->hasShown());
}

TEST_F(CrossPromoHostTest, ItSurvivesAChangeOfScene) {
    // The change comes at once, long before the page is due, so both the host and its running
    // countdown have to outlive the first scene.
    SceneManager::Register("empty", [](Scene&) {});
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("empty"));
    Frames(6 * k_FramesPerSecond);
    ASSERT_EQ(ShowCrossPromInt::Instance(), host);
    EXPECT_TRUE(open());
}

TEST_F(CrossPromoHostTest, TheBotClosesThePageOnceItsCloseButtonShows) {
    AutoplayBot bot(1.0f, 1);
    Frames(5 * k_FramesPerSecond + 5);
    ASSERT_TRUE(open());
    EXPECT_EQ(bot.TickTitle(), AutoplayBot::Press::None) << "no close button yet";
    Frames(2 * k_FramesPerSecond);
    EXPECT_EQ(bot.TickTitle(), AutoplayBot::Press::CloseCrossPromo);
    Frames(1);
    EXPECT_FALSE(open());
}

TEST_F(CrossPromoHostTest, WithNoOtherAppItNeverOpens) {
    Engine::Get().Reset();
    CrossPromotionDataBase onlySelf = ThreeApps();
    // Entry 0 is this app itself, so no card is left. SetUp already launched a host with all the
    // apps, hence the reset first.
    onlySelf.AppList.resize(1);
    Launch(onlySelf);
    Frames(10 * k_FramesPerSecond);
    EXPECT_FALSE(open());
    EXPECT_FALSE(host->hasShown());
}

// The list read from its package: a missing or damaged one is logged, and nothing shows.
TEST_F(CrossPromoHostTest, WithoutItsPackageNothingOpensAndTheLoadSaysWhy) {
    const std::filesystem::path assets = dataDir / "assets" / "AssetBundles" / Application::platformName();
    std::filesystem::create_directories(assets);
    const struct {
        const char* what;
        const char* package;  // the file's bytes, or null for no file
        const char* why;      // part of the loader's own message
    } cases[] = {{"a missing package", nullptr, "no such file"}, {"a damaged package", "not a package", "truncated"}};
    const std::string saved = Application::streamingAssetsPath();
    for (const auto& c : cases) {
        std::filesystem::remove_all(assets);
        std::filesystem::create_directories(assets / "services");
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the host looks for them.
        if (c.package) std::ofstream(assets / "services" / "crosspromo.pack") << c.package;
        Engine::Get().Reset();
        AssetBundles::Reset();
        Application::SetStreamingAssetsPath((dataDir / "assets").string());
        log.Clear();
        // Launch is not used here, as it would overwrite the list the host got from the package.
        BuildCrossPromoHost();
        host = ShowCrossPromInt::Instance();
        Frames(6 * k_FramesPerSecond);
        // The flag means that loading has ended, not that it worked: it is true here with no list.
        EXPECT_TRUE(host->CrossPromoData->loaded) << c.what;
        EXPECT_FALSE(host->FullSizeAd->activeSelf()) << c.what;
        EXPECT_TRUE(log.Contains("no app list loaded from services/crosspromo", LogType::Error)) << c.what;
        EXPECT_TRUE(log.Contains(c.why, LogType::Error)) << c.what;
    }
    AssetBundles::Reset();
    Application::SetStreamingAssetsPath(saved);
}

// With the game scene, whose states tell whether a run is on.
class CrossPromoOverRunTest : public ShippedGameTest {};

TEST_F(CrossPromoOverRunTest, FiveSecondsIntoARunItWaitsForTheLoadout) {
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("main"));
    BuildCrossPromoHost();
    ShowCrossPromInt* host = ShowCrossPromInt::Instance();
    *host->CrossPromoData = ThreeApps();
    // Loading has to take under two seconds, so that the five seconds run out during the run and
    // not before it.
    ASSERT_LT(FramesUntilLoaded(), 60);
    GameManager::instance()->SwitchState("Game");
    Frames(8 * k_FramesPerSecond);
    EXPECT_FALSE(host->FullSizeAd->activeSelf()) << "opened over the run";
    GameManager::instance()->SwitchState("GameOver");
    Frames(k_FramesPerSecond);
    EXPECT_FALSE(host->FullSizeAd->activeSelf()) << "opened over the game-over screen";
    GameManager::instance()->SwitchState("Loadout");
    // The wait is long over, so the page opens within two frames of reaching the loadout instead
    // of counting five seconds again.
    Frames(2);
    EXPECT_TRUE(host->FullSizeAd->activeSelf());
}

}  // namespace
}  // namespace trilane::test
