/*
 * Checks how the consent answer gates ad loading, with the local ad and consent services of the
 * shared fixture. Tests that need the form call Install again before making the controller, so
 * that its first frame finds the service that requires consent. They answer by invoking the form's
 * buttons and step seconds of frames for the ads to load. A second launch is imitated by resetting
 * the engine and the statics while the stored answer stays in the data directory.
 */
#include <gtest/gtest.h>

#include "game/progress/SaveFixture.h"
#include "game/services/AdServicesFixture.h"
#include "platform/ui/Button.h"

namespace trilane::test {
namespace {

TEST_F(AdServicesTest, ConsentNotRequiredCompletesOnceWithoutAForm) {
    GameObject* object = GameObject::Create("Consent");
    auto* manager = object->AddComponent<ConsentManager>();
    int calls = 0;
    manager->GatherConsent([&](const std::optional<std::string>& error) {
        ++calls;
        EXPECT_FALSE(error);
    });
    // No frame is stepped before this check, so the completion must have run inside GatherConsent.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(consent->formsShown(), 0);
    EXPECT_TRUE(manager->CanRequestAds());
    EXPECT_TRUE(consent->lastParameters().tagForUnderAgeOfConsent);
    EXPECT_EQ(consent->lastParameters().testDeviceIds, AdController::TestDeviceIds);
}

// Each answer, given on the first launch where consent is required, as the ads of that launch
// and of the next one see it.
struct Answer {
    const char* name;
    bool consents;
    bool adsThisLaunch;
};

class ConsentAnswerTest : public AdServicesTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(ConsentAnswerTest, TheAnswerDecidesTheAdsOfThisLaunchAndIsKeptForTheNext) {
    const Answer answer = GetParam();
    Install(1.0f, true);
    AdController* ads = MakeController();
    Frames(1);
    ConsentForm* form = ConsentForm::Showing();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(sdk->loadRequests(), 0);
    (answer.consents ? form->consentButton : form->declineButton)->onClick.Invoke();
    // Longer than the fixture's load delay of one second, so an allowed ad has arrived by the
    // checks below.
    Seconds(2.0f);
    EXPECT_EQ(ConsentForm::Showing(), nullptr);
    // The flag is an optional, so comparing it with an engaged true counts both unset and false as
    // not started.
    EXPECT_EQ(AdController::_isInitialized == std::optional<bool>(true), answer.adsThisLaunch);
    EXPECT_EQ(ads->rewardedAd != nullptr, answer.adsThisLaunch);
    if (!answer.adsThisLaunch) {
        EXPECT_EQ(sdk->loadRequests(), 0);
    }

    // The next launch: the stored answer is read before any form.
    Engine::Get().Reset();
    // Static state outlives the objects that used it, so a new launch has to clear it by hand.
    AdController::ResetStatics();
    Install(1.0f, true);
    // This manager has neither run a frame nor gathered consent, so its result can only come from
    // the stored answer.
    EXPECT_EQ(ConsentManager().CanRequestAds(), answer.consents);
    MakeController();
    Frames(1);
    EXPECT_EQ(ConsentForm::Showing(), nullptr);
    EXPECT_EQ(consent->formsShown(), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentAnswerTest,
                         ::testing::Values(Answer{"consent", true, true}, Answer{"decline", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdServicesTest, ADamagedStoredAnswerIsReportedAndAskedAgain) {
    Install(1.0f, true);
    // The closing brace is missing, so the text does not parse as JSON.
    const std::string damaged = "{\"answer\": 17";
    WriteFileBytes(dataDir / LocalConsentSdk::k_StoreFileName, std::vector<uint8_t>(damaged.begin(), damaged.end()));
    MakeController();
    Frames(1);
    EXPECT_TRUE(log.Contains("Failed to gather consent with error: The stored consent", LogType::Error));
    EXPECT_TRUE(log.Contains("is damaged; consent will be asked again", LogType::Error));
    EXPECT_EQ(sdk->loadRequests(), 0);
}

TEST_F(AdServicesTest, ThePrivacyOptionsReopenTheFormAndAConsentThereStartsTheAds) {
    Install(1.0f, true);
    AdController* ads = MakeController();
    Frames(1);
    // Declining first leaves a stored refusal, which the later consent has to override within the
    // same launch.
    ConsentForm::Showing()->declineButton->onClick.Invoke();
    Seconds(1.0f);
    ASSERT_FALSE(AdController::_isInitialized);
    ads->ShowPrivacyOptions();
    EXPECT_TRUE(log.Contains("Showing privacy options form."));
    ASSERT_NE(ConsentForm::Showing(), nullptr);
    ConsentForm::Showing()->consentButton->onClick.Invoke();
    Seconds(2.0f);
    EXPECT_TRUE(ads->rewardedAd);
}

}  // namespace
}  // namespace trilane::test
