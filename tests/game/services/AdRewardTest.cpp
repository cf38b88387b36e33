/*
 * Checks what a rewarded ad gives the player, using a real run that ends on the game-over screen.
 * StartAds installs the local services and the controller, RunAndDie brings up the screen, and the
 * reward comes either from a watched ad or from setting RewardType and calling RewardUser
 * directly.
 */
#include <gtest/gtest.h>

#include "game/flow/GameOverFixture.h"
#include "game/services/AdController.h"
#include "game/services/ConsentManager.h"
#include "platform/ads/LocalAdSdk.h"
#include "platform/consent/LocalConsentSdk.h"

namespace trilane::test {
namespace {

// The game-over screen of a real run with the ad controller on the local services.
class AdRewardTest : public GameOverTest {
protected:
    void SetUp() override {
        // The controller keeps static state that outlives a test, so it is reset on both sides of
        // each one.
        AdController::ResetStatics();
        GameOverTest::SetUp();
    }
    void TearDown() override {
        AdController::ResetStatics();
        AdSdk::Set(nullptr);
        ConsentSdk::Set(nullptr);
        GameOverTest::TearDown();
    }
    void StartAds(float fillRate) {
        AdsConfig config;
        config.fillRate = fillRate;
        config.rewardedSeconds = 1.0f;
        // The services are set before the controller exists, so it finds them from its first
        // moment. The batch lives until the end of the function and spans both components and the
        // link between them.
        sdk = std::make_shared<LocalAdSdk>(config);
        AdSdk::Set(sdk);
        ConsentSdk::Set(std::make_shared<LocalConsentSdk>(LocalConsentSdk::Config{}));
        LifecycleBatch batch;
        GameObject* object = GameObject::Create("AdController");
        ads = object->AddComponent<AdController>();
        ads->_consentController = object->AddComponent<ConsentManager>();
    }
    // Adding 0.5 rounds to the nearest frame: 1.2 s gives 36 frames even if the product falls just
    // below 36.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 30.0f + 0.5f)); }
    // Waits out the reward and closes the ad.
    void WatchAd() {
        ASSERT_NE(TestAdOverlay::Showing(), nullptr);
        // The reward takes 1.0 s here, so 1.2 s is just past it.
        Seconds(1.2f);
        ASSERT_TRUE(TestAdOverlay::Showing()->rewardEarned());
        TestAdOverlay::Showing()->Close();
        Frames(2);
    }
    std::string OfferText() const { return over->adsButton->label()->text; }

    std::shared_ptr<LocalAdSdk> sdk;
    AdController* ads = nullptr;
};

TEST_F(AdRewardTest, TheOfferContinuesTheRunWithOneLifeOnceOnly) {
    StartAds(1.0f);
    Seconds(2.0f);
    RunAndDie(5, 0);
    Frames(1);
    // An ad may already be up on entering the screen, and it must be closed before the offer's own
    // ad is watched.
    if (TestAdOverlay* entryAd = TestAdOverlay::Showing()) entryAd->Close();
    Frames(2);
    over->ShowRewardedAd();
    WatchAd();
    EXPECT_EQ(manager->topState(), run);
    EXPECT_TRUE(track->isRerun());
    EXPECT_EQ(controller->currentLife(), 1);
    // A second "Over" reward, while the run goes on, continues nothing.
    ads->RewardType = "Over";
    ads->RewardUser();
    EXPECT_EQ(controller->currentLife(), 1);
    EXPECT_EQ(manager->topState(), run);
}

TEST_F(AdRewardTest, AnOverRewardAfterTheScreenWasLeftDoesNotRestartTheRun) {
    StartAds(1.0f);
    Seconds(2.0f);
    RunAndDie(5, 0);
    over->GoToLoadout();
    Frames(2);
    // Set by hand to act as a reward that arrives once the loadout is on top.
    ads->RewardType = "Over";
    ads->RewardUser();
    EXPECT_EQ(manager->topState(), loadout);
    EXPECT_FALSE(track->isRerun());
}

TEST_F(AdRewardTest, WithNoAdFillingTheOfferSaysSoWithinSecondsAndCanBePressedAgain) {
    StartAds(0.0f);
    Seconds(2.0f);
    RunAndDie(5, 0);
    over->ShowRewardedAd();
    EXPECT_EQ(OfferText(), GameOverState::k_LoadingText);
    EXPECT_FALSE(over->adsButton->IsInteractable());
    Seconds(GameOverState::k_NoAdWait + 0.1f);
    EXPECT_EQ(OfferText(), GameOverState::k_NoAdText);
    EXPECT_TRUE(over->adsButton->IsInteractable());
    EXPECT_EQ(manager->topState(), over);
    over->ShowRewardedAd();
    EXPECT_EQ(OfferText(), GameOverState::k_LoadingText);
}

TEST_F(AdRewardTest, AShopRewardWithoutAnOpenShopGivesNothing) {
    StartAds(1.0f);
    Seconds(2.0f);
    const int coins = data->coins;
    ASSERT_TRUE(ads->ShowRewardedAd("Shop"));
    WatchAd();
    EXPECT_EQ(data->coins, coins);
    // The tag is used up even though no coins were given.
    EXPECT_FALSE(ads->RewardType);
}

}  // namespace
}  // namespace trilane::test
