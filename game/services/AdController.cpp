/*
 * Runs the game's ads: consent first, then SDK initialisation, then the first loads. Banners are
 * views that are shown and hidden, while full-screen ads live in slots that share one path:
 * LoadFullScreen fills a slot, ShowSlot shows its ad, and the close event loads the next. A show
 * that finds nothing ready schedules a delayed load instead. A single instance survives scene
 * changes, and the game's screens reach it through the RunServices hooks. SDK callbacks hold a Ref
 * to the controller and check it, since they can arrive after it is gone.
 */
#include "game/services/AdController.h"

#include <sstream>

#include "game/flow/GameOverState.h"
#include "game/hooks/RunServices.h"
#include "game/progress/AdsForMission.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ConsentManager.h"
#include "game/shop/ShopUI.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"

namespace trilane {
namespace {

// The messages of one full-screen kind, word for word.
struct KindMessages {
    const char* loaded;
    const char* loadError;
    const char* loadFailed;
    const char* opening;
    const char* closed;
    const char* impression;
    const char* click;
    const char* showError;
    const char* paid;
};

const KindMessages k_Interstitial{"Interstitial ad loaded.",
                                  "Interstitial ad failed to load with error: ",
                                  "Interstitial ad failed to load.",
                                  "Interstitial ad opening.",
                                  "Interstitial ad closed.",
                                  "Interstitial ad recorded an impression.",
                                  "Interstitial ad recorded a click.",
                                  "Interstitial ad failed to show with error: ",
                                  "Interstitial ad received a paid event."};
const KindMessages k_Rewarded{"Rewarded ad loaded.",
                              "Rewarded ad failed to load with error: ",
                              "Rewarded ad failed to load.",
                              "Rewarded ad opening.",
                              "Rewarded ad closed.",
                              "Rewarded ad recorded an impression.",
                              "Rewarded ad recorded a click.",
                              "Rewarded ad failed to show with error: ",
                              "Rewarded ad received a paid event."};
const KindMessages k_RewardedInterstitial{"Rewarded interstitial ad loaded.",
                                          "Rewarded intersitial ad failed to load with error: ",
                                          "Rewarded intersitial ad failed to load.",
                                          "Rewarded intersitial ad opening.",
                                          "Rewarded intersitial ad closed.",
                                          "Rewarded intersitial ad recorded an impression.",
                                          "Rewarded intersitial ad recorded a click.",
                                          "Rewarded intersitial ad failed to show with error: ",
                                          "Rewarded intersitial ad received a paid event."};
const KindMessages k_AppOpen{"App Open ad loaded. Please background the app and return.",
                             "App open ad failed to load with error: ",
                             "App open ad failed to load.",
                             "App open ad opened.",
                             "App open ad closed.",
                             "App open ad recorded an impression.",
                             "App open ad recorded a click.",
                             "App open ad failed to show with error: ",
                             "App open ad received a paid event."};

// "{0} (currency: {1}, value: {2}": the bracket stays open, as the message always had it.
std::string PaidMessage(const char* message, const AdValue& value) {
    return std::string(message) + " (currency: " + value.currencyCode + ", value: " + std::to_string(value.value);
}

// A double in its default text form: 1, 2.5, 0.1.
std::string DefaultText(double amount) {
    // The stream keeps six significant digits and drops trailing zeros, so 10.0 prints as 10,
    // where std::to_string would give 10.000000.
    std::ostringstream out;
    out << amount;
    return out.str();
}

AdController::Clock::time_point SystemNow() { return AdController::Clock::now(); }

}  // namespace

Ref<AdController> AdController::s_Instance;
bool AdController::showingAd = false;
std::vector<std::string> AdController::TestDeviceIds{"SIMULATOR"};
// Has three states: empty before initialisation or after it failed, false while it is running,
// true once it has succeeded.
std::optional<bool> AdController::_isInitialized;
// This and showingMenuBanner record what was last asked for, not what is on screen. ShowAppOpenAd
// hides the views without touching them, and the close handler reads them to decide which banners
// to bring back.
bool AdController::showingGamePlayBanner = false;
bool AdController::showingMenuBanner = false;
// The expiry of an app-open ad is both set and tested through this pointer, so a substituted clock
// governs both sides of the comparison.
AdController::Clock::time_point (*AdController::Now)() = SystemNow;

AdController* AdController::Instance() { return s_Instance.get(); }

// Returns the class-wide state to its starting values, the clock and the hooks included. The
// controller's object is not destroyed, only forgotten, and its OnDestroy will then do nothing. A
// new static member needs a line here too.
void AdController::ResetStatics() {
    s_Instance = nullptr;
    showingAd = false;
    TestDeviceIds = {"SIMULATOR"};
    _isInitialized.reset();
    showingGamePlayBanner = false;
    showingMenuBanner = false;
    Now = SystemNow;
    ClearHooks();
}

void AdController::SetActive(const Ref<GameObject>& object, bool active) {
    // A reference that yields null is skipped, so a canvas or panel that was not set needs no
    // check by the callers.
    if (GameObject* target = object.get()) target->SetActive(active);
}

// ---- life

void AdController::Awake() {
    if (s_Instance && s_Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    s_Instance = this;
    SceneManager::DontDestroyOnLoad(gameObject());
    SetHooks();
}

void AdController::OnDestroy() {
    // A duplicate rejected by Awake comes through here as well; without this test it would clear
    // the hooks of the controller still in use.
    if (s_Instance.get() != this) return;
    s_Instance = nullptr;
    ClearHooks();
}

void AdController::Start() {
    // Keeps a rejected duplicate from configuring the SDK and gathering consent a second time.
    if (s_Instance.get() != this) return;
    SetActive(NativeAdCanvas, false);
    SetActive(LoadingAdCanvas, false);
    AdSdk& sdk = AdSdk::Get();
    // The event handlers change game objects and shared flags without any locking, so they depend
    // on being raised on the main thread.
    sdk.SetRaiseAdEventsOnMainThread(true);
    // Has to come before InitializeAds, because the loaders read the unit ids at the moment they
    // make a request.
    TestAds();
    sdk.SetAppPauseOnBackground(true);
    sdk.SetRequestConfiguration({_ChildTreatment, _adContentRating, TestDeviceIds});
    // If consent already permits requests, initialisation starts without waiting for the
    // gathering. The callback of the gathering then calls InitializeAds again, which returns at
    // once because _isInitialized holds a value.
    if (_consentController && _consentController->CanRequestAds()) InitializeAds();
    InitializeAdsConsent();
}

void AdController::TestAds() {
    if (!test) return;
    const AdSdk& sdk = AdSdk::Get();
    BannerID_Menu = BannerID_GamePlay = bannerID_Rect = sdk.TestUnit(AdFormat::Banner);
    IntID = IntID_P = sdk.TestUnit(AdFormat::Interstitial);
    RewardedID = sdk.TestUnit(AdFormat::Rewarded);
    RewardedIntID = sdk.TestUnit(AdFormat::RewardedInterstitial);
    OpenAppID = sdk.TestUnit(AdFormat::AppOpen);
    NativeAdanceID = sdk.TestUnit(AdFormat::Native);
}

void AdController::InitializeAdsConsent() {
    Debug::Log("Brevlo gathering consent.");
    ConsentManager* consent = _consentController.get();
    if (!consent) {
        Debug::LogError("Failed to gather consent with error: no consent manager is set");
        return;
    }
    // A Ref is captured rather than this, so that the callback can find out through get() whether
    // the controller still exists.
    Ref<AdController> self = this;
    consent->GatherConsent([self](const std::optional<std::string>& error) {
        if (error)
            Debug::LogError("Failed to gather consent with error: " + *error);
        else
            Debug::Log("Brevlo consent updated.");
        // Reached after an error too: CanRequestAds alone decides, so a failed gathering does not
        // stop ads that are already permitted.
        AdController* controller = self.get();
        if (controller && controller->_consentController && controller->_consentController->CanRequestAds())
            controller->InitializeAds();
    });
}

void AdController::InitializeAds() {
    // Asks whether a value is present, not whether it is true. The value false means
    // initialisation is under way, and a second call must not start another.
    if (_isInitialized) return;
    _isInitialized = false;
    Debug::Log("Brevlo Initializing.");
    Ref<AdController> self = this;
    AdSdk::Get().Initialize([self](const std::vector<AdapterStatus>* status) {
        if (!status) {
            Debug::LogError("Brevlo initialization failed.");
            // Emptied rather than left false, so that a later call, such as the one after the
            // privacy options form, can try again.
            _isInitialized.reset();
            return;
        }
        for (const AdapterStatus& adapter : *status) Debug::Log("Adapter " + adapter.name + " is " + adapter.state);
        Debug::Log("Brevlo initialization complete.");
        _isInitialized = true;
        if (AdController* controller = self.get()) controller->LoadAds();
    });
}

// Called when initialisation succeeds, since each request below returns early until Started() is
// true. The rewarded interstitial is not requested here; it comes from its own request method or
// from the delayed load after a show that found none.
void AdController::LoadAds() {
    RequestBannerAd_GamePlay();
    Request_AdaptiveBannerAd_Menu();
    RequestAndLoadAppOpenAd();
    RequestAndLoadInterstitialAd();
    RequestAndLoadInterstitialAd_P();
    RequestAndLoadRewardedAd();
    RequestNativeAdvanceAd();
}

// Coming back to the app offers an app-open ad, except on the return that follows one of the
// controller's own full-screen ads. ShowSlot sets showingAd for that case, and the resume uses it
// up, not the close event. Without it, closing an ad that had paused the app could lead straight
// into another.
void AdController::OnApplicationPause(bool paused) {
    if (paused) return;
    if (showingAd) {
        showingAd = false;
        return;
    }
    ShowAppOpenAd();
}

// ---- banners

std::shared_ptr<BannerView> AdController::MakeBanner(const std::string& unit, AdSize size) {
    auto banner = AdSdk::Get().CreateBanner(unit, size, BannerPosition);
    // Handlers go on before LoadAd, so that a result arriving quickly still finds them.
    SubscribeBanner(*banner);
    banner->LoadAd();
    return banner;
}

void AdController::SubscribeBanner(BannerView& banner) {
    Ref<AdController> self = this;
    banner.onLoaded = [self] {
        Debug::Log("Banner ad loaded.");
        if (AdController* c = self.get()) c->OnAdLoadedEvent.Invoke();
    };
    banner.onLoadFailed = [self](const AdError& error) {
        Debug::LogError("Banner ad failed to load with error: " + error.message);
        if (AdController* c = self.get()) c->OnAdFailedToLoadEvent.Invoke();
    };
    banner.onOpened = [self] {
        Debug::Log("Banner ad opening.");
        if (AdController* c = self.get()) c->OnAdOpeningEvent.Invoke();
    };
    banner.onClosed = [self] {
        Debug::Log("Banner ad closed.");
        if (AdController* c = self.get()) c->OnAdClosedEvent.Invoke();
    };
    banner.onPaid = [](const AdValue& value) { Debug::Log(PaidMessage("Banner ad received a paid event.", value)); };
}

// Both empty and false read as not started. Requests made before then are dropped rather than
// queued, and LoadAds makes the first ones later.
bool AdController::Started() { return _isInitialized.value_or(false); }

void AdController::RequestBannerAd_GamePlay() {
    // A view that exists is kept, so repeated requests do not create a second banner.
    if (bannerView || !Started()) return;
    bannerView = MakeBanner(BannerID_GamePlay, AdSize::AnchoredAdaptive(k_CanvasWidth));
    HideBanner_GamePlay();
}

void AdController::Request_AdaptiveBannerAd_Menu() {
    if (Adaptive_BannerView || !Started()) return;
    Adaptive_BannerView = MakeBanner(BannerID_Menu, AdSize::AnchoredAdaptive(k_CanvasWidth));
    // The view is already stored at this point, so the call takes the branch that shows it and
    // does not come back here, although the two methods call each other.
    Show_AdaptiveBanner_Menu();
}

void AdController::Request_RectBanner() {
    if (Rect_BannerView || !Started()) return;
    Rect_BannerView = MakeBanner(bannerID_Rect, AdSize::MediumRectangle());
    HideBanner_Rect();
}

void AdController::ShowBanner_GamePlay() {
    showingGamePlayBanner = true;
    if (bannerView)
        bannerView->Show();
    else
        RequestBannerAd_GamePlay();
}

void AdController::HideBanner_GamePlay() {
    // Withdraws the wish as well as hiding the view; otherwise the close of a later app-open ad
    // would bring the banner back.
    showingGamePlayBanner = false;
    if (bannerView) bannerView->Hide();
}

void AdController::Show_AdaptiveBanner_Menu() {
    showingMenuBanner = true;
    if (Adaptive_BannerView)
        Adaptive_BannerView->Show();
    else
        Request_AdaptiveBannerAd_Menu();
}

void AdController::Hide_AdaptiveBanner_Menu() {
    showingMenuBanner = false;
    if (Adaptive_BannerView) Adaptive_BannerView->Hide();
}

void AdController::ShowBanner_Rect() {
    if (Rect_BannerView)
        Rect_BannerView->Show();
    else
        Request_RectBanner();
}

void AdController::HideBanner_Rect() {
    // No wish is recorded for the rectangle banner: an app-open ad neither hides it nor restores
    // it.
    if (Rect_BannerView) Rect_BannerView->Hide();
}

// ---- full-screen ads

std::shared_ptr<FullScreenAd>& AdController::SlotField(Slot slot) {
    // The slot is returned by reference, so that OnFullScreenLoaded can store a new ad through it.
    switch (slot) {
        case Slot::Interstitial:
            return interstitialAd;
        case Slot::Interstitial_P:
            return interstitialAd_P;
        case Slot::Rewarded:
            return rewardedAd;
        case Slot::RewardedInterstitial:
            return rewardedInterstitialAd;
        case Slot::AppOpen:
            return appOpenAd;
    }
    return interstitialAd;
}

namespace {

// Takes the slot as its number. Both interstitial slots fall to the default and share one set of
// messages. FormatOf uses the same numbers, and the arrays in LoadFullScreen and ScheduleReload
// are indexed by them, so a change to the order of Slot must be made in all four places.
const KindMessages& MessagesOf(int slot) {
    switch (slot) {
        case 2:
            return k_Rewarded;
        case 3:
            return k_RewardedInterstitial;
        case 4:
            return k_AppOpen;
        default:
            return k_Interstitial;
    }
}

AdFormat FormatOf(int slot) {
    switch (slot) {
        case 2:
            return AdFormat::Rewarded;
        case 3:
            return AdFormat::RewardedInterstitial;
        case 4:
            return AdFormat::AppOpen;
        default:
            return AdFormat::Interstitial;
    }
}

}  // namespace

void AdController::LoadFullScreen(Slot slot) {
    if (!Started()) return;
    std::shared_ptr<FullScreenAd>& field = SlotField(slot);
    // An interstitial slot keeps pointing at the old ad until the new one arrives.
    if ((slot == Slot::Interstitial || slot == Slot::Interstitial_P) && field) field->Destroy();
    // Unlike the other slots this one is emptied at once, so IsAppOpenAdAvailable is false until
    // the replacement arrives.
    if (slot == Slot::AppOpen) DestroyAppOpenAd();
    const std::string* units[] = {&IntID, &IntID_P, &RewardedID, &RewardedIntID, &OpenAppID};
    const int index = static_cast<int>(slot);
    Ref<AdController> self = this;
    AdSdk::Get().Load(FormatOf(index), *units[index],
                      [self, slot, index](std::shared_ptr<FullScreenAd> ad, const AdError* error) {
                          const KindMessages& says = MessagesOf(index);
                          // A failed load is only logged and starts no retry of its own. The next
                          // show that finds the slot not ready schedules one.
                          if (error) return Debug::LogError(says.loadError + error->message);
                          if (!ad) return Debug::LogError(says.loadFailed);
                          Debug::Log(says.loaded);
                          if (AdController* controller = self.get())
                              controller->OnFullScreenLoaded(slot, std::move(ad));
                      });
}

void AdController::OnFullScreenLoaded(Slot slot, std::shared_ptr<FullScreenAd> ad) {
    SlotField(slot) = ad;
    Subscribe(slot, *ad);
    // The lifetime counts from the ad's arrival, not from the request, so a slow load does not
    // shorten it.
    if (slot == Slot::AppOpen) appOpenExpireTime = Now() + APPOPEN_TIMEOUT;
}

void AdController::Subscribe(Slot slot, FullScreenAd& ad) {
    // Refers to one of the constant tables at namespace scope, which is why the handlers may hold
    // it by reference after this function has returned.
    const KindMessages& says = MessagesOf(static_cast<int>(slot));
    Ref<AdController> self = this;
    ad.events.opened = [self, &says] {
        Debug::Log(says.opening);
        if (AdController* c = self.get()) c->OnAdOpeningEvent.Invoke();
    };
    ad.events.closed = [self, &says, slot] {
        Debug::Log(says.closed);
        AdController* c = self.get();
        if (!c) return;
        // Cleared before the event goes out, so a listener that asks the fullScreenAdShowing hook
        // already gets false.
        c->m_FullScreenOnScreen = false;
        c->OnAdClosedEvent.Invoke();
        // Closing is what refills the slot, for rewarded ads as well, so the reward callback
        // requests nothing.
        c->LoadFullScreen(slot);
        c->ShowLoadingAdCanvas(false);
        // Of the full-screen kinds only the app-open ad hides the banners, so only its close has
        // any to restore.
        if (slot != Slot::AppOpen) return;
        if (showingMenuBanner) c->Show_AdaptiveBanner_Menu();
        if (showingGamePlayBanner) c->ShowBanner_GamePlay();
    };
    ad.events.impression = [&says] { Debug::Log(says.impression); };
    ad.events.clicked = [&says] { Debug::Log(says.click); };
    ad.events.failedToShow = [self, &says](const AdError& error) {
        Debug::LogError(says.showError + error.message);
        if (AdController* c = self.get()) {
            // ShowSlot sets this flag and raises the loading canvas without waiting to hear that
            // the ad appeared, so a failure takes both back here.
            c->m_FullScreenOnScreen = false;
            c->ShowLoadingAdCanvas(false);
        }
    };
    ad.events.paid = [&says](const AdValue& value) { Debug::Log(PaidMessage(says.paid, value)); };
}

void AdController::RequestAndLoadInterstitialAd() { LoadFullScreen(Slot::Interstitial); }
void AdController::RequestAndLoadInterstitialAd_P() { LoadFullScreen(Slot::Interstitial_P); }
void AdController::RequestAndLoadRewardedAd() { LoadFullScreen(Slot::Rewarded); }
void AdController::RequestAndLoadRewardedInterstitialAd() { LoadFullScreen(Slot::RewardedInterstitial); }
void AdController::RequestAndLoadAppOpenAd() { LoadFullScreen(Slot::AppOpen); }

// The show that found nothing ready is not repeated after the delay; only the load is, so that a
// later show may succeed.
void AdController::ScheduleReload(Slot slot) {
    const char* names[] = {"RequestAndLoadInterstitialAd", "RequestAndLoadInterstitialAd_P", "RequestAndLoadRewardedAd",
                           "RequestAndLoadRewardedInterstitialAd", "RequestAndLoadAppOpenAd"};
    Ref<AdController> self = this;
    Invoke(names[static_cast<int>(slot)], k_ReloadDelay, [self, slot] {
        if (AdController* c = self.get()) c->LoadFullScreen(slot);
    });
}

// Returns true once the ad has been asked to show, which does not prove it appeared: failedToShow
// may still follow. On false no flag has changed and a load has been scheduled.
bool AdController::ShowSlot(Slot slot, bool ready) {
    if (!ready) {
        ScheduleReload(slot);
        return false;
    }
    // A copy of the pointer keeps the ad alive through Show, even if a handler raised meanwhile
    // replaces what the slot holds.
    std::shared_ptr<FullScreenAd> ad = SlotField(slot);
    if (slot == Slot::Rewarded || slot == Slot::RewardedInterstitial) {
        const char* says =
            slot == Slot::Rewarded ? "Rewarded ad granted a reward: " : "Rewarded interstitial granded a reward: ";
        Ref<AdController> self = this;
        // The close event loads the next one, so the reward starts none of its own.
        ad->Show([self, says](const Reward& reward) {
            Debug::Log(says + DefaultText(reward.amount));
            if (AdController* c = self.get()) c->RewardUser();
        });
    } else {
        ad->Show();
    }
    ShowLoadingAdCanvas(true);
    showingAd = true;
    m_FullScreenOnScreen = true;
    return true;
}

bool AdController::ShowInterstitialAd() {
    // A non-null pointer is not enough: LoadFullScreen leaves the destroyed ad in the slot until
    // its successor arrives, so the ad itself is asked as well.
    return ShowSlot(Slot::Interstitial, interstitialAd && interstitialAd->CanShowAd());
}

bool AdController::ShowInterstitialAd_P() {
    const bool ready = interstitialAd_P && interstitialAd_P->CanShowAd();
    if (!ready) Debug::Log("Interstitial ad is not ready yet.");
    return ShowSlot(Slot::Interstitial_P, ready);
}

bool AdController::ShowRewardedAd(const std::string& _Type) {
    // Stored before readiness is known and kept until a reward arrives or another request
    // overwrites it, so the latest request decides what is granted.
    RewardType = _Type;
    return ShowSlot(Slot::Rewarded, rewardedAd != nullptr && rewardedAd->CanShowAd());
}

bool AdController::ShowRewardedInterstitialAd() {
    return ShowSlot(Slot::RewardedInterstitial,
                    rewardedInterstitialAd != nullptr && rewardedInterstitialAd->CanShowAd());
}

bool AdController::IsAppOpenAdAvailable() const {
    // The comparison is strict, so an ad is already stale at the exact moment of expiry. ShowSlot
    // then schedules a fresh load in its place.
    return appOpenAd && appOpenAd->CanShowAd() && Now() < appOpenExpireTime;
}

bool AdController::ShowAppOpenAd() {
    const bool shown = ShowSlot(Slot::AppOpen, IsAppOpenAdAvailable());
    // With no ad to show the banners must stay as they are, because no close event would come to
    // restore them.
    if (!shown) return false;
    // Hidden directly: the wishes stay, so that the close brings back what was wanted.
    if (bannerView) bannerView->Hide();
    if (Adaptive_BannerView) Adaptive_BannerView->Hide();
    return true;
}

void AdController::RewardUser() {
    const std::optional<std::string> type = std::move(RewardType);
    // Moving from an optional leaves it holding a value, so the reset is what empties it. A second
    // reward callback for the same request then finds no type and grants nothing.
    RewardType.reset();
    if (!type) return;
    // Sent before the type is matched, so a reward is reported even if the screen it was meant for
    // has gone.
    AnalyticsManager::Send(&AnalyticsManager::Reward_Vedio_Watched);
    // Each branch needs its screen to exist still. The type has been cleared by now, so a reward
    // that finds no screen is lost and not kept for later.
    if (*type == GameOverState::k_RewardType) {
        if (GameOverState* over = GameOverState::Instance()) over->BackToRun();
    } else if (*type == AdsForMission::k_RewardType) {
        if (AdsForMission* mission = AdsForMission::instance()) mission->AddNewMission();
    } else if (*type == ShopUI::k_RewardType) {
        // Only while a shop is open: its coins would otherwise go to no screen the player sees.
        if (ShopUI* shop = ShopUI::Instance()) shop->AdCoins();
    }
}

// ---- native ads and the rest

void AdController::RequestNativeAdvanceAd() {
    if (!Started()) return;
    Ref<AdController> self = this;
    // A failed load is ignored, which leaves the house ad in place if it is showing; the next
    // ShowNativeAdvance asks again.
    AdSdk::Get().LoadNative(
        NativeAdanceID,
        [self](std::shared_ptr<trilane::NativeAd> ad) {
            AdController* c = self.get();
            if (!c) return;
            Debug::Log("Native ad loaded.");
            c->nativeAdLoaded = true;
            c->nativeAd = std::move(ad);
            // If ShowNativeAdvance put the house ad up while this load was running, the two are
            // swapped as soon as the native ad arrives.
            SetActive(c->NativeAd, true);
            SetActive(c->HouseAd, false);
        },
        [](const AdError&) {});
}

void AdController::ShowNativeAdvance() {
    SetActive(NativeAdCanvas, true);
    // Until a native ad has loaded, the house ad stands in and each call makes a new request.
    if (!nativeAdLoaded) {
        SetActive(NativeAd, false);
        SetActive(HouseAd, true);
        RequestNativeAdvanceAd();
    } else {
        SetActive(NativeAd, true);
        SetActive(HouseAd, false);
    }
}

void AdController::HideNativeAdvance() { SetActive(NativeAdCanvas, false); }

void AdController::DestroyBannerAd() {
    if (bannerView) bannerView->Destroy();
}
void AdController::DestroyRectBanner() {
    if (Rect_BannerView) Rect_BannerView->Destroy();
}
void AdController::DestroyInterstitialAd() {
    if (interstitialAd) interstitialAd->Destroy();
}
void AdController::DestroyInterstitialAd_P() {
    if (interstitialAd_P) interstitialAd_P->Destroy();
}
void AdController::DestroyAppOpenAd() {
    if (appOpenAd) appOpenAd->Destroy();
    // Dropping the pointer as well makes IsAppOpenAdAvailable false without asking a destroyed ad.
    appOpenAd = nullptr;
}
void AdController::DestroyNative() { nativeAd = nullptr; }

void AdController::OpenAdInspector() {
    Debug::Log("Opening Ad inspector.");
    // The callback receives a null pointer on success, so the test must come before the message is
    // read.
    AdSdk::Get().OpenAdInspector([](const AdError* error) {
        if (error)
            Debug::LogError("Ad inspector failed to open with error: " + error->message);
        else
            Debug::Log("Ad inspector opened successfully.");
    });
}

void AdController::ShowPrivacyOptions() {
    ConsentManager* consent = _consentController.get();
    if (!consent) return;
    Ref<AdController> self = this;
    consent->ShowPrivacyOptionsForm([self](const std::optional<std::string>& error) {
        if (error) Debug::LogError("Failed to show the privacy options form with error: " + *error);
        AdController* controller = self.get();
        // The form may be where consent is first given, so initialisation can start from here. If
        // it is already running or done, InitializeAds returns without effect.
        if (controller && controller->_consentController && controller->_consentController->CanRequestAds())
            controller->InitializeAds();
    });
}

void AdController::ShowLoadingAdCanvas(bool _show) { SetActive(LoadingAdCanvas, _show); }

// ---- the screens' hooks

// The hooks reach the controller through the class-wide slot, so they never outlive it.
void AdController::SetHooks() {
    RunServices& hooks = RunServices::hooks();
    // The result of the show is dropped in this hook and the next two, so a screen that calls them
    // does not learn whether an ad was ready.
    hooks.showInterstitialAd = [] {
        if (AdController* c = Instance()) c->ShowInterstitialAd();
    };
    hooks.showInterstitialAd_P = [] {
        if (AdController* c = Instance()) c->ShowInterstitialAd_P();
    };
    hooks.showRewardedAd = [](const std::string& rewardType) {
        if (AdController* c = Instance()) c->ShowRewardedAd(rewardType);
    };
    hooks.fullScreenAdShowing = [] {
        const AdController* c = Instance();
        // Answers from m_FullScreenOnScreen rather than showingAd, which stays true after the ad
        // has closed, until the app next resumes.
        return c && c->m_FullScreenOnScreen;
    };
}

// Clears the same four hooks that SetHooks fills, so a hook added there needs its line here.
void AdController::ClearHooks() {
    RunServices& hooks = RunServices::hooks();
    hooks.showInterstitialAd = nullptr;
    hooks.showInterstitialAd_P = nullptr;
    hooks.showRewardedAd = nullptr;
    hooks.fullScreenAdShowing = nullptr;
}

}  // namespace trilane
