#pragma once
// The ad SDK as the game sees it: start-up with a completion status, a request configuration,
// banner views, full-screen ads loaded by unit (interstitial, rewarded, rewarded interstitial,
// app-open) and native ads. A phone build puts the vendor's SDK behind this interface; desktop
// and headless builds use LocalAdSdk, which shows only its own test creatives.
//
// Every callback and event is raised on the main thread, from the frame loop, never inside the
// call that asked for it. Handles are shared: the SDK keeps what it needs while an ad shows.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

namespace trilane {

class GameObject;

enum class AdFormat : uint8_t { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen, Native };
enum class AdPosition : uint8_t { Top, Bottom };
enum class MaxAdContentRating : uint8_t { G, PG, T, MA };

struct AdError {
    std::string message;
};

// A paid event: value in micros of currencyCode, as the SDK reports it.
struct AdValue {
    std::string currencyCode;
    int64_t value = 0;
};

struct Reward {
    std::string type;
    double amount = 0;
};

// Canvas units of a 1080-wide screen.
struct AdSize {
    float width = 0, height = 0;
    // Full-width banner of the height the SDK picks for the screen's orientation.
    static AdSize AnchoredAdaptive(float width);
    static AdSize MediumRectangle();
};

struct RequestConfiguration {
    bool tagForChildDirectedTreatment = true;
    MaxAdContentRating maxAdContentRating = MaxAdContentRating::PG;
    std::vector<std::string> testDeviceIds;
};

struct AdapterStatus {
    std::string name;
    std::string state;
};

// Events a shown ad raises; unset ones are not raised.
struct AdEvents {
    std::function<void()> opened, closed, impression, clicked;
    std::function<void(const AdError&)> failedToShow;
    std::function<void(const AdValue&)> paid;
};

class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual AdFormat format() const = 0;
    // False once shown or destroyed.
    virtual bool CanShowAd() const = 0;
    // Shows the ad over everything. Rewarded kinds call onReward once the reward is earned.
    virtual void Show(std::function<void(const Reward&)> onReward = nullptr) = 0;
    virtual void Destroy() = 0;
    AdEvents events;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd() = 0;
    // A shown banner is drawn once it has loaded.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual bool isLoaded() const = 0;
    virtual bool isShown() const = 0;
    std::function<void()> onLoaded, onOpened, onClosed;
    std::function<void(const AdError&)> onLoadFailed;
    std::function<void(const AdValue&)> onPaid;
};

class NativeAd {
public:
    virtual ~NativeAd() = default;
    virtual std::vector<std::shared_ptr<Sprite>> imageTextures() const = 0;
    virtual std::shared_ptr<Sprite> iconTexture() const = 0;
    virtual std::shared_ptr<Sprite> adChoicesLogoTexture() const = 0;
    virtual std::string headlineText() const = 0;
    virtual std::string advertiserText() const = 0;
    virtual std::string callToActionText() const = 0;
    // Tells the SDK which object shows which part (for clicks and impressions); false when the
    // registration did not take.
    virtual bool RegisterIconImageGameObject(GameObject& object) = 0;
    virtual bool RegisterAdChoicesLogoGameObject(GameObject& object) = 0;
    virtual bool RegisterHeadlineTextGameObject(GameObject& object) = 0;
    virtual bool RegisterCallToActionTextGameObject(GameObject& object) = 0;
    virtual bool RegisterAdvertiserTextGameObject(GameObject& object) = 0;
    virtual bool RegisterImageGameObjects(const std::vector<GameObject*>& objects) = 0;
};

class AdSdk {
public:
    using InitCallback = std::function<void(const std::vector<AdapterStatus>* status)>;
    // Exactly one of ad and error is set.
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, const AdError* error)>;

    virtual ~AdSdk() = default;

    virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
    // iOS: pauses the app while a full-screen ad covers it.
    virtual void SetAppPauseOnBackground(bool pause) = 0;
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    // status is null when the start failed.
    virtual void Initialize(InitCallback onComplete) = 0;
    // error is null when the inspector opened.
    virtual void OpenAdInspector(std::function<void(const AdError* error)> onClosed) = 0;

    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unit, AdSize size, AdPosition position) = 0;
    // A full-screen format (not Banner or Native).
    virtual void Load(AdFormat format, const std::string& unit, LoadCallback onLoaded) = 0;
    virtual void LoadNative(const std::string& unit, std::function<void(std::shared_ptr<NativeAd>)> onLoaded,
                            std::function<void(const AdError&)> onFailed) = 0;

    // The SDK's published test unit of a format.
    virtual std::string TestUnit(AdFormat format) const = 0;

    // The installed SDK; a LocalAdSdk with the build's configuration until one is set.
    static AdSdk& Get();
    // Replaces it (a phone build's SDK, a test's); null restores the default at the next Get.
    static void Set(std::shared_ptr<AdSdk> sdk);
};

}  // namespace trilane
