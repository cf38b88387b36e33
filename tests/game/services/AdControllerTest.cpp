/*
 * Drives an AdController through start-up, ad shows, closes and app pauses against the fixture's
 * local ad service, stepping frames by hand. Results are read from four places: the service's load
 * counts, the log, the test overlay on screen and the controller's own fields and static flags.
 * Fields that steer start-up, such as the unit names, the test switch and the native ad objects,
 * are set between MakeController and the first frame. Tests that need ads already loaded begin
 * with StartedController instead.
 */
#include <gtest/gtest.h>

#include "game/services/AdServicesFixture.h"
#include "game/services/HideNative.h"
#include "game/services/ShowBanner.h"
#include "game/services/ShowNative.h"
#include "platform/core/ConfigFile.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/Button.h"
#include "scenes/AdServices.h"

namespace trilane::test {
namespace {

// Taps the showing test ad's close button.
void CloseShownAd() {
    // A failed ASSERT returns from this helper only, so the calling test still runs on after it.
    TestAdOverlay* overlay = TestAdOverlay::Showing();
    ASSERT_NE(overlay, nullptr);
    overlay->Close();
}

TEST_F(AdServicesTest, StartUpLoadsEveryFormatButTheRectangleAndTheRewardedInterstitial) {
    AdController* ads = StartedController();
    EXPECT_EQ(AdController::_isInitialized, std::optional<bool>(true));
    // Two banner loads belong to bannerView and Adaptive_BannerView, two interstitial loads to
    // interstitialAd and interstitialAd_P. The rewarded interstitial is listed with 0 so that an
    // unwanted load of it fails too.
    const std::pair<AdFormat, int> expected[] = {{AdFormat::Banner, 2},       {AdFormat::AppOpen, 1},
                                                 {AdFormat::Interstitial, 2}, {AdFormat::Rewarded, 1},
                                                 {AdFormat::Native, 1},       {AdFormat::RewardedInterstitial, 0}};
    for (const auto& [format, loads] : expected) EXPECT_EQ(sdk->loadRequests(format), loads) << int(format);
    EXPECT_TRUE(ads->interstitialAd && ads->interstitialAd_P && ads->rewardedAd && ads->appOpenAd && ads->nativeAd);
    EXPECT_TRUE(sdk->raisesEventsOnMainThread());
    EXPECT_TRUE(sdk->requestConfiguration().tagForChildDirectedTreatment);
    EXPECT_EQ(sdk->requestConfiguration().maxAdContentRating, MaxAdContentRating::PG);
    for (const char* message :
         {"Brevlo gathering consent.", "Gathering consent.", "Consent information updated.", "Brevlo consent updated.",
          "Brevlo Initializing.", "Adapter LocalTestAdapter is Ready", "Brevlo initialization complete.",
          "Banner ad loaded.", "Interstitial ad loaded.", "Rewarded ad loaded.", "Native ad loaded.",
          "App Open ad loaded. Please background the app and return."})
        EXPECT_TRUE(log.Contains(message)) << message;
}

TEST_F(AdServicesTest, ConsentAlreadyThereStartsTheServiceOnceAndTheTestUnitsReplaceTheBuildsOwn) {
    AdController* ads = MakeController();
    // Set before the first frame, because start-up in that frame swaps the unit names for the test
    // ones.
    ads->RewardedID = "1234/5678";
    Frames(1);
    int starts = 0;
    // The entries are counted because a plain search of the log would also pass if the service had
    // been started twice.
    for (const LogEntry& entry : log.entries()) starts += entry.message == "Brevlo Initializing.";
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ads->RewardedID, sdk->TestUnit(AdFormat::Rewarded));
    EXPECT_EQ(ads->BannerID_Menu, sdk->TestUnit(AdFormat::Banner));
    EXPECT_EQ(ads->IntID_P, sdk->TestUnit(AdFormat::Interstitial));
}

TEST_F(AdServicesTest, WithTestModeOffTheBuildsUnitsStay) {
    AdController* ads = MakeController();
    // Must be off before the first frame runs, since that is when the names would be replaced.
    ads->test = false;
    ads->RewardedID = "1234/5678";
    Frames(1);
    EXPECT_EQ(ads->RewardedID, "1234/5678");
}

TEST_F(AdServicesTest, ASecondControllerDestroysItselfAndTheFirstKeepsItsAds) {
    AdController* first = StartedController();
    MakeController("Second");
    Frames(1);
    EXPECT_EQ(AdController::Instance(), first);
    EXPECT_EQ(FindObjectOfType<AdController>(), first);
    EXPECT_TRUE(first->rewardedAd);
    // The hook is shared by all controllers, so the second one must not clear it when it goes
    // away.
    EXPECT_TRUE(RunServices::hooks().showRewardedAd);
}

TEST_F(AdServicesTest, ARewardedRequestWithoutAnAdKeepsTheTagAndLoadsOnceAfterThreeTenthsOfASecond) {
    // With a fill rate of zero each load ends in "No fill.", so the controller starts without a
    // rewarded ad. It has to be installed before the controller is made.
    Install(0.0f);
    AdController* ads = StartedController();
    const int before = sdk->loadRequests(AdFormat::Rewarded);
    EXPECT_FALSE(ads->ShowRewardedAd("Mission"));
    EXPECT_EQ(ads->RewardType, std::optional<std::string>("Mission"));
    EXPECT_EQ(TestAdOverlay::Showing(), nullptr);
    // The delay is 0.3 s at 30 frames a second: 8 frames (0.27 s) fall short of it and 10 frames
    // (0.33 s) are past it.
    Frames(8);  // 0.27 s
    EXPECT_EQ(sdk->loadRequests(AdFormat::Rewarded), before);
    Frames(2);
    EXPECT_EQ(sdk->loadRequests(AdFormat::Rewarded), before + 1);
    EXPECT_TRUE(log.Contains("Rewarded ad failed to load with error: No fill.", LogType::Error));
}

TEST_F(AdServicesTest, AWatchedRewardedAdRewardsClearsItsTagAndStartsOneLoad) {
    AdController* ads = StartedController();
    const int before = sdk->loadRequests(AdFormat::Rewarded);
    // A tag that no reward is tied to still goes through the whole cycle: it is kept until the
    // reward is earned, then cleared.
    ASSERT_TRUE(ads->ShowRewardedAd("Unknown tag"));
    EXPECT_TRUE(ads->LoadingAdCanvas->activeSelf());
    EXPECT_TRUE(AdController::showingAd);
    // Game time stands still while the ad is up, yet the ad's own countdown must go on, as the
    // reward below shows.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    Seconds(1.0f);
    EXPECT_FALSE(TestAdOverlay::Showing()->rewardEarned());
    EXPECT_EQ(ads->RewardType, std::optional<std::string>("Unknown tag"));
    // 2.5 s have now passed in total; at 1.0 s the reward was not yet earned.
    Seconds(1.5f);
    EXPECT_TRUE(log.Contains("Rewarded ad granted a reward: 1"));
    EXPECT_FALSE(ads->RewardType);
    CloseShownAd();
    Seconds(2.0f);
    EXPECT_TRUE(log.Contains("Rewarded ad closed."));
    // Exactly one more load: the count would be before + 2 if the reward and the close each
    // started one.
    EXPECT_EQ(sdk->loadRequests(AdFormat::Rewarded), before + 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(ads->rewardedAd && ads->rewardedAd->CanShowAd());
}

TEST_F(AdServicesTest, ARewardedAdClosedBeforeItsRewardGivesNothing) {
    AdController* ads = StartedController();
    ASSERT_TRUE(ads->ShowRewardedAd("Over"));
    Seconds(0.5f);
    CloseShownAd();
    Seconds(3.0f);
    EXPECT_FALSE(log.Contains("Rewarded ad granted a reward: "));
    // The tag is cleared by a reward, not by the close, so it is still there.
    EXPECT_EQ(ads->RewardType, std::optional<std::string>("Over"));
}

TEST_F(AdServicesTest, TheForegroundOffersTheAppOpenAdExceptAfterTheGamesOwnAd) {
    AdController* ads = StartedController();
    ASSERT_TRUE(ads->ShowInterstitialAd());
    Frames(1);
    CloseShownAd();
    Frames(1);
    // Returning from the game's own ad looks like any other return to the foreground. The first
    // return only takes back showingAd; the second one offers the app open ad.
    ads->OnApplicationPause(true);
    ads->OnApplicationPause(false);
    EXPECT_FALSE(AdController::showingAd);
    EXPECT_EQ(TestAdOverlay::Showing(), nullptr);
    ads->OnApplicationPause(false);
    EXPECT_NE(TestAdOverlay::Showing(), nullptr);
    Frames(1);
    EXPECT_TRUE(log.Contains("App open ad opened."));
}

TEST_F(AdServicesTest, AnAppOpenAdOlderThanFourHoursIsNotShownAndAFreshOneIsAskedFor) {
    AdController* ads = StartedController();
    // Static, so that the lambda given to Now can read it without a capture and it stays valid
    // after the test body ends.
    static AdController::Clock::time_point later;
    // One minute past the four-hour limit, measured from now, so the ad loaded during start-up
    // counts as too old.
    later = AdController::Clock::now() + std::chrono::hours(4) + std::chrono::minutes(1);
    AdController::Now = [] { return later; };
    const int before = sdk->loadRequests(AdFormat::AppOpen);
    EXPECT_FALSE(ads->IsAppOpenAdAvailable());
    ads->OnApplicationPause(false);
    EXPECT_EQ(TestAdOverlay::Showing(), nullptr);
    Frames(10);
    EXPECT_EQ(sdk->loadRequests(AdFormat::AppOpen), before + 1);
}

TEST_F(AdServicesTest, TheAppOpenAdHidesBothBannersAndBringsBackTheWantedOne) {
    AdController* ads = StartedController();
    ads->ShowBanner_GamePlay();
    ads->Hide_AdaptiveBanner_Menu();
    ASSERT_TRUE(ads->bannerView->isShown());
    ASSERT_TRUE(ads->ShowAppOpenAd());
    EXPECT_FALSE(ads->bannerView->isShown());
    EXPECT_FALSE(ads->Adaptive_BannerView->isShown());
    // The flag records which banner is wanted, not which is visible. It stays true while the ad
    // covers the game, and after the close only bannerView returns.
    EXPECT_TRUE(AdController::showingGamePlayBanner);
    Frames(1);
    CloseShownAd();
    Frames(1);
    EXPECT_TRUE(ads->bannerView->isShown());
    EXPECT_FALSE(ads->Adaptive_BannerView->isShown());
}

TEST_F(AdServicesTest, TheFirstBannerRequestEndsHiddenForGameplayAndRectangleAndVisibleForTheMenu) {
    AdController* ads = MakeController();
    Frames(3);  // started; the pre-loads are on their way
    // Dropping the pre-loaded banners makes the next request of each kind a first one, which has
    // to create its banner. The menu flag is lowered so that the final check proves the menu
    // request raised it.
    ads->bannerView.reset();
    ads->Adaptive_BannerView.reset();
    AdController::showingMenuBanner = false;
    ads->ShowBanner_GamePlay();
    ASSERT_TRUE(ads->bannerView);
    EXPECT_FALSE(ads->bannerView->isShown());
    EXPECT_FALSE(AdController::showingGamePlayBanner);
    // The first request only created the banner and left it hidden with its flag down; the second
    // finds it there and shows it.
    ads->ShowBanner_GamePlay();
    EXPECT_TRUE(ads->bannerView->isShown());
    ads->ShowBanner_Rect();
    ASSERT_TRUE(ads->Rect_BannerView);
    EXPECT_FALSE(ads->Rect_BannerView->isShown());
    ads->Show_AdaptiveBanner_Menu();
    ASSERT_TRUE(ads->Adaptive_BannerView);
    EXPECT_TRUE(ads->Adaptive_BannerView->isShown());
    EXPECT_TRUE(AdController::showingMenuBanner);
}

TEST_F(AdServicesTest, AShowBannerWithoutAControllerLeavesTheFlagsAlone) {
    // One flag starts true and the other false, so a component that wrote to either in the wrong
    // direction would be noticed.
    AdController::showingMenuBanner = true;
    GameObject* screen = GameObject::Create("Screen");
    screen->AddComponent<ShowBanner>();
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_TRUE(AdController::showingMenuBanner);
    EXPECT_FALSE(AdController::showingGamePlayBanner);
}

TEST_F(AdServicesTest, TheNativeCanvasShowsTheHouseAdUntilANativeAdHasLoaded) {
    AdController* ads = MakeController();
    for (const char* name : {"NativeAdCanvas", "NativeAd", "HouseAd"}) {
        // The conditional yields the chosen member itself, so the assignment stores the object in
        // that field. All three must be filled before the first frame, which hides the canvas.
        GameObject* object = GameObject::Create(name);
        (std::string(name) == "NativeAdCanvas" ? ads->NativeAdCanvas
         : std::string(name) == "NativeAd"     ? ads->NativeAd
                                               : ads->HouseAd) = object;
    }
    Frames(1);
    EXPECT_FALSE(ads->NativeAdCanvas->activeSelf());
    ads->ShowNativeAdvance();
    EXPECT_TRUE(ads->NativeAdCanvas->activeSelf());
    EXPECT_TRUE(ads->HouseAd->activeSelf());
    EXPECT_FALSE(ads->NativeAd->activeSelf());
    // The native ad arrives while the canvas is already open, and it takes the house ad's place
    // without another call to ShowNativeAdvance.
    Seconds(2.0f);
    EXPECT_TRUE(ads->nativeAdLoaded);
    EXPECT_TRUE(ads->NativeAd->activeSelf());
    EXPECT_FALSE(ads->HouseAd->activeSelf());
    ads->HideNativeAdvance();
    EXPECT_FALSE(ads->NativeAdCanvas->activeSelf());
}

// A panel the native ad must not cover keeps it hidden for as long as any such panel is up, even
// when a panel that shows the ad opens or another covered panel closes meanwhile.
TEST_F(AdServicesTest, TheNativeAdStaysHiddenWhileAnyPanelItMustNotCoverIsUp) {
    AdController* ads = MakeController();
    ads->NativeAdCanvas = GameObject::Create("NativeAdCanvas");
    ads->NativeAd = GameObject::Create("NativeAd");
    ads->HouseAd = GameObject::Create("HouseAd");
    GameObject* shows = GameObject::Create("ShowsTheAd");
    // Each panel is switched off before its component is added, so the component first becomes
    // active in the steps below and not during the set-up.
    shows->SetActive(false);
    shows->AddComponent<ShowNative>();
    GameObject* covered[2];
    for (GameObject*& panel : covered) {
        panel = GameObject::Create("MustNotBeCovered");
        panel->SetActive(false);
        panel->AddComponent<HideNative>();
    }
    Frames(1);
    // The covered panels that are up number 0, 1, 2, 1, 1, 1, 0, 0, 0 over the nine steps. Closing
    // the last one does not bring the ad back, although the showing panel is open at that point;
    // the ad returns only when that panel opens again in the last step.
    const struct {
        GameObject* object;
        bool active;
        bool adShown;
    } steps[] = {{shows, true, true},        {covered[0], true, false}, {covered[1], true, false},
                 {covered[0], false, false}, {shows, false, false},     {shows, true, false},
                 {covered[1], false, false}, {shows, false, false},     {shows, true, true}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i].object->SetActive(steps[i].active);
        EXPECT_EQ(ads->NativeAdCanvas->activeSelf(), steps[i].adShown);
    }
    EXPECT_EQ(HideNative::panelsUp(), 0);
}

TEST_F(AdServicesTest, TheMessagesOfAShownInterstitialComeInOrderAndItsSlotReloads) {
    AdController* ads = StartedController();
    // The whole log is compared below, so the start-up messages must be gone first, and one extra
    // message fails the test.
    log.Clear();
    ASSERT_TRUE(ads->ShowInterstitialAd_P());
    Frames(1);
    CloseShownAd();
    // Long enough for the slot's new load to finish, which gives the last expected message.
    Seconds(2.0f);
    std::vector<std::string> seen;
    for (const LogEntry& entry : log.entries()) seen.push_back(entry.message);
    const std::vector<std::string> expected{"Interstitial ad opening.", "Interstitial ad recorded an impression.",
                                            "Interstitial ad received a paid event. (currency: XTS, value: 0",
                                            "Interstitial ad closed.", "Interstitial ad loaded."};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(ads->interstitialAd_P->CanShowAd());
    EXPECT_FALSE(ads->LoadingAdCanvas->activeSelf());
}

TEST_F(AdServicesTest, AnInterstitialNotReadyIsSaidForTheSecondSlotOnly) {
    Install(0.0f);
    AdController* ads = StartedController();
    log.Clear();
    // The silent slot has to be tried first: once the second slot has written the message, its
    // absence could no longer be checked.
    EXPECT_FALSE(ads->ShowInterstitialAd());
    EXPECT_FALSE(log.Contains("Interstitial ad is not ready yet."));
    EXPECT_FALSE(ads->ShowInterstitialAd_P());
    EXPECT_TRUE(log.Contains("Interstitial ad is not ready yet."));
}

}  // namespace
}  // namespace trilane::test

namespace trilane::test {
namespace {

TEST_F(AdServicesTest, TheScenesControllerTakesTestModeAndUnitsFromTheBuildsFile) {
    Application::SetStreamingAssetsPath(dataDir.string());
    // The path and the file must be in place before BuildAdServices, which makes the controller
    // that takes its values from them. With test set to false, start-up leaves the two names as
    // they are.
    FileSystem::WriteAtomic(ConfigFile::PathOf(AdsConfig::k_FileName),
                            std::string_view(R"({"test": false, "units": {"RewardedID": "77/1", "IntID": "77/2"}})"));
    BuildAdServices();
    AdController* ads = AdController::Instance();
    ASSERT_NE(ads, nullptr);
    Frames(1);
    EXPECT_FALSE(ads->test);
    EXPECT_EQ(ads->RewardedID, "77/1");
    EXPECT_EQ(ads->IntID, "77/2");
    EXPECT_TRUE(ads->NativeAdCanvas && ads->HouseAd && ads->NativeAd && ads->LoadingAdCanvas);
    // The path is application-wide, so it is put back for the tests that follow.
    Application::SetStreamingAssetsPath(TRILANE_STREAMING_ASSETS);
}

}  // namespace
}  // namespace trilane::test
