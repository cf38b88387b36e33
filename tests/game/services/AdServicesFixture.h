#pragma once
// A fresh engine with the local ad and consent services installed under settings a test picks,
// and the ad controller with its consent manager on one object, started by stepping frames.
#include "game/GameTestSupport.h"
#include "game/hooks/RunServices.h"
#include "game/services/AdController.h"
#include "game/services/ConsentManager.h"
#include "platform/EngineTestSupport.h"
#include "platform/ads/LocalAdSdk.h"
#include "platform/consent/LocalConsentSdk.h"

namespace trilane::test {

class AdServicesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        AdController::ResetStatics();
        Install();
    }
    void TearDown() override {
        AdController::ResetStatics();
        AdSdk::Set(nullptr);
        ConsentSdk::Set(nullptr);
        GameTest::TearDown();
    }

    void Install(float fillRate = 1.0f, bool consentRequired = false) {
        AdsConfig config;
        config.fillRate = fillRate;
        config.loadDelaySeconds = 1.0f;
        config.rewardedSeconds = 2.0f;
        sdk = std::make_shared<LocalAdSdk>(config);
        AdSdk::Set(sdk);
        consent = std::make_shared<LocalConsentSdk>(LocalConsentSdk::Config{consentRequired, ""});
        ConsentSdk::Set(consent);
    }

    // The controller, woken; its first frame runs at the next Frames.
    AdController* MakeController(const char* name = "AdController") {
        LifecycleBatch batch;
        GameObject* object = GameObject::Create(name);
        auto* ads = object->AddComponent<AdController>();
        ads->_consentController = object->AddComponent<ConsentManager>();
        ads->LoadingAdCanvas = GameObject::Create("LoadingAdCanvas");
        return ads;
    }
    // Real seconds of frames at 1/30 s.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 30.0f + 0.5f)); }
    // Started and every pre-loaded ad answered.
    AdController* StartedController() {
        AdController* ads = MakeController();
        Seconds(2.0f);
        return ads;
    }

    std::shared_ptr<LocalAdSdk> sdk;
    std::shared_ptr<LocalConsentSdk> consent;
};

}  // namespace trilane::test
