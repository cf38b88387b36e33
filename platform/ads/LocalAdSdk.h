#pragma once
// The ad SDK of desktop and headless builds. It reaches no network and shows only its own test
// creatives, drawn with platform/ui and labelled "Test ad", so that nothing passes for a real
// advertiser:
//   - a load answers after the configured delay (0.75x..1.25x of it) and fills with the
//     configured rate, both drawn from the SDK's own generator seeded by the configuration, so
//     the same settings give the same answers and the game's Random is left alone;
//   - a full-screen ad covers the screen with a close button and freezes game time until it is
//     closed, as a phone does while an ad covers the app; a rewarded one counts down
//     rewardedSeconds of real time, then rewards (closing earlier forfeits the reward);
//   - banners are strips (or the 300x250 rectangle) at the bottom or top of the screen, drawn
//     once loaded and shown; a native ad carries test texts and pictures.
// Callbacks run from a driver component's Update, on the main thread, on a later frame than the
// call that asked. Nothing here allocates on a frame where no answer is due.
#include <functional>
#include <memory>
#include <vector>

#include "platform/ads/AdSdk.h"
#include "platform/ads/AdsConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace trilane {

class Button;
class Canvas;
class LocalAdDriver;
class Text;

class LocalAdSdk final : public AdSdk, public std::enable_shared_from_this<LocalAdSdk> {
public:
    static constexpr const char* k_TestLabel = "Test ad";
    static constexpr const char* k_NoFillMessage = "No fill.";
    static constexpr const char* k_BadUnitMessage = "Invalid ad unit id.";
    static constexpr const char* k_TestCurrency = "XTS";  // the currency code set aside for tests

    explicit LocalAdSdk(AdsConfig config);
    ~LocalAdSdk() override;

    void SetRaiseAdEventsOnMainThread(bool onMainThread) override { m_MainThreadEvents = onMainThread; }
    void SetAppPauseOnBackground(bool pause) override { m_PauseOnBackground = pause; }
    void SetRequestConfiguration(const RequestConfiguration& configuration) override { m_Request = configuration; }
    void Initialize(InitCallback onComplete) override;
    void OpenAdInspector(std::function<void(const AdError*)> onClosed) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unit, AdSize size, AdPosition position) override;
    void Load(AdFormat format, const std::string& unit, LoadCallback onLoaded) override;
    void LoadNative(const std::string& unit, std::function<void(std::shared_ptr<NativeAd>)> onLoaded,
                    std::function<void(const AdError&)> onFailed) override;
    std::string TestUnit(AdFormat format) const override { return m_Config.TestUnit(format); }

    const AdsConfig& config() const { return m_Config; }
    const RequestConfiguration& requestConfiguration() const { return m_Request; }
    bool raisesEventsOnMainThread() const { return m_MainThreadEvents; }
    // Loads asked for so far, of every format (banners and native ads included).
    int loadRequests() const { return m_LoadRequests; }
    int loadRequests(AdFormat format) const { return m_LoadsByFormat[static_cast<int>(format)]; }

    // Runs fn after delay seconds of real time, from the driver's Update.
    void Schedule(float delay, std::function<void()> fn);
    // Advances the pending answers by dt real seconds (the driver calls it every frame).
    void Tick(float dt);
    // The canvas the banners sit on, made on first use.
    Canvas& BannerCanvas();

private:
    struct Pending {
        float remaining;
        std::function<void()> fn;
    };
    // One draw for a request: its delay and whether it fills.
    struct Answer {
        float delay;
        bool fills;
    };
    Answer Draw(const std::string& unit);
    float NextValue();
    void EnsureDriver();

    AdsConfig m_Config;
    RequestConfiguration m_Request;
    bool m_MainThreadEvents = false;
    bool m_PauseOnBackground = false;
    bool m_Initialized = false;
    uint64_t m_State;
    std::vector<Pending> m_Pending;
    std::vector<Pending> m_Due;
    int m_LoadRequests = 0;
    int m_LoadsByFormat[6] = {};
    Ref<LocalAdDriver> m_Driver;
    Ref<Canvas> m_BannerCanvas;
};

// Ticks the SDK; lives on a hidden object that survives scene loads.
class LocalAdDriver final : public Component {
    TRILANE_COMPONENT(LocalAdDriver)
public:
    std::weak_ptr<LocalAdSdk> sdk;
    void Update() override;
};

// The full-screen test creative on the screen: "Test ad", what kind it is, a countdown for a
// rewarded one and a close button.
class TestAdOverlay final : public Component {
    TRILANE_COMPONENT(TestAdOverlay)
public:
    Ref<Button> closeButton;
    Ref<Text> countdown;
    float secondsLeft = 0;  // real seconds until the reward; only for rewarded kinds
    bool rewarded = false;
    std::function<void()> onReward;
    std::function<void()> onClose;

    // The overlay on the screen, or null.
    static TestAdOverlay* Showing();
    bool rewardEarned() const { return m_RewardEarned; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // The close button: the reward is forfeited if it was not earned yet.
    void Close();

private:
    void ShowSecondsLeft();
    bool m_RewardEarned = false;
    int m_ShownSeconds = -1;
    float m_TimeScaleBefore = 1;
    static Ref<TestAdOverlay> s_Showing;
};

}  // namespace trilane
