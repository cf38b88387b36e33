#pragma once
// The one place where the game talks to the ad SDK (platform/ads). One controller for the whole
// app: the first to wake takes the class-wide slot and survives scene loads; a later copy
// destroys itself. On its first frame it starts the SDK once consent allows it (now, or when the
// consent flow completes), pre-loads the gameplay banner, the menu banner, the app-open ad, both
// interstitials, the rewarded ad and the native ad, in that order; it shows them when the screens
// ask through RunServices (it sets those hooks while it lives), re-loads each full-screen ad once
// it closes, offers the app-open ad on each return to the foreground except the one that ends a
// full-screen ad, and turns a rewarded ad watched to its reward into the reward of its tag:
// "Over" continues the run (only while game over is on top and the run has not continued yet),
// "Mission" adds a mission, "Shop" adds coins (only while the shop is open). The tag is cleared
// once the reward is given.
//
// A show request that finds no ad shows nothing and gives nothing: it schedules a fresh load of
// that slot 0.3 s later. Until the SDK has started (consent given or not needed) nothing is
// requested at all; the banner wishes are kept and the start loads every format. Every message goes to the debug log
// word for word. Main thread only.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdSdk.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiEvent.h"

namespace trilane {

class ConsentManager;

class AdController : public Component {
    TRILANE_COMPONENT(AdController)
public:
    using Clock = std::chrono::system_clock;

    static constexpr float k_ReloadDelay = 0.3f;  // seconds before a show request's fresh load
    static constexpr std::chrono::hours k_AppOpenTimeout{4};

    std::string BannerID_Menu, BannerID_GamePlay, IntID, IntID_P, RewardedID, OpenAppID, NativeAdanceID, bannerID_Rect,
        RewardedIntID;
    AdPosition BannerPosition = AdPosition::Bottom;
    bool _ChildTreatment = true;
    MaxAdContentRating _adContentRating = MaxAdContentRating::PG;
    // When set, the nine unit fields take the SDK's published test units at start. The scene
    // sets it from the build's configuration.
    bool test = true;
    Ref<GameObject> HouseAd;          // the game's own panel in place of a native ad not loaded
    Ref<GameObject> NativeAd;         // the panel that shows the loaded native ad
    Ref<GameObject> NativeAdCanvas;   // holds NativeAd and HouseAd
    Ref<GameObject> LoadingAdCanvas;  // over the screen while a full-screen ad is asked to show
    std::chrono::hours APPOPEN_TIMEOUT = k_AppOpenTimeout;
    Clock::time_point appOpenExpireTime{};
    std::shared_ptr<FullScreenAd> appOpenAd;
    std::shared_ptr<BannerView> bannerView, Adaptive_BannerView, Rect_BannerView;
    std::shared_ptr<FullScreenAd> interstitialAd, interstitialAd_P, rewardedAd, rewardedInterstitialAd;
    std::shared_ptr<trilane::NativeAd> nativeAd;
    UiEvent<> OnAdLoadedEvent, OnAdFailedToLoadEvent, OnAdOpeningEvent, OnAdFailedToShowEvent, OnUserEarnedRewardEvent,
        OnAdClosedEvent;
    Ref<ConsentManager> _consentController;
    std::optional<std::string> RewardType;  // tag of the pending rewarded ad; none once rewarded
    bool nativeAdLoaded = false;

    static AdController* Instance();
    static bool showingAd;
    static std::vector<std::string> TestDeviceIds;
    static std::optional<bool> _isInitialized;
    static bool showingGamePlayBanner;
    static bool showingMenuBanner;
    // What "now" is for the app-open expiry; tests move it.
    static Clock::time_point (*Now)();
    // Back to the state of a fresh app (tests).
    static void ResetStatics();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void InitializeAdsConsent();
    void InitializeAds();
    void LoadAds();

    void ShowBanner_GamePlay();
    void HideBanner_GamePlay();
    void Show_AdaptiveBanner_Menu();
    void Hide_AdaptiveBanner_Menu();
    void ShowBanner_Rect();
    void HideBanner_Rect();
    // Whether an ad was shown.
    bool ShowInterstitialAd();
    bool ShowInterstitialAd_P();
    bool ShowRewardedAd(const std::string& _Type);
    bool ShowRewardedInterstitialAd();
    bool ShowAppOpenAd();
    void ShowNativeAdvance();
    void HideNativeAdvance();
    void DestroyBannerAd();
    void DestroyRectBanner();
    void DestroyInterstitialAd();
    void DestroyInterstitialAd_P();
    void DestroyAppOpenAd();
    void DestroyNative();
    void OpenAdInspector();
    void ShowLoadingAdCanvas(bool _show);
    // The settings' privacy button: the consent form again; consent given there starts the ads.
    void ShowPrivacyOptions();
    bool IsAppOpenAdAvailable() const;

    void RequestBannerAd_GamePlay();
    void Request_AdaptiveBannerAd_Menu();
    void Request_RectBanner();
    void RequestAndLoadInterstitialAd();
    void RequestAndLoadInterstitialAd_P();
    void RequestAndLoadRewardedAd();
    void RequestAndLoadRewardedInterstitialAd();
    void RequestAndLoadAppOpenAd();
    void RequestNativeAdvanceAd();
    // Grants the reward of RewardType, then clears it.
    void RewardUser();

private:
    void TestAds();
    // Nothing is requested before the SDK has started: without consent no request may leave.
    static bool Started();
    static void SetActive(const Ref<GameObject>& object, bool active);
    std::shared_ptr<BannerView> MakeBanner(const std::string& unit, AdSize size);
    void SubscribeBanner(BannerView& banner);
    enum class Slot { Interstitial, Interstitial_P, Rewarded, RewardedInterstitial, AppOpen };
    void LoadFullScreen(Slot slot);
    void OnFullScreenLoaded(Slot slot, std::shared_ptr<FullScreenAd> ad);
    void Subscribe(Slot slot, FullScreenAd& ad);
    std::shared_ptr<FullScreenAd>& SlotField(Slot slot);
    // A ready ad shown with the loading canvas on; false (and a reload 0.3 s later) otherwise.
    bool ShowSlot(Slot slot, bool ready);
    void ScheduleReload(Slot slot);
    void SetHooks();
    static void ClearHooks();

    bool m_FullScreenOnScreen = false;  // from a successful show until its close or failure
    static Ref<AdController> s_Instance;
};

}  // namespace trilane
