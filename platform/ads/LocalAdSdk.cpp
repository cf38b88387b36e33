/*
 * Answers ad requests without a network, drawing banners and full-screen ads from ordinary UI
 * objects. Load draws a delay and a fill result for each request and queues the answer with
 * Schedule; a driver object then calls Tick every frame, which runs what is due. Banner and native
 * requests pass through the same Load, so they share its delays, errors and counters. A
 * full-screen ad hands over to TestAdOverlay, which stops game time until it is closed. Views, ads
 * and the driver refer to the SDK weakly, so none of them keeps it alive.
 */
#include "platform/ads/LocalAdSdk.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace trilane {
namespace {

// Above every screen of the game and its loading overlay.
constexpr int k_BannerSortingOrder = 900;
// Higher than the banners' order, so that a full-screen ad covers them too.
constexpr int k_OverlaySortingOrder = 1000;
constexpr float k_BannerHeight = 100.0f;  // canvas units of a portrait phone, a 50-point banner
const Color k_CreativeColor{0.93f, 0.93f, 0.9f, 1.0f};
const Color k_CreativeInk{0.15f, 0.15f, 0.15f, 1.0f};
const Color k_BadgeColor{0.95f, 0.75f, 0.1f, 1.0f};
const Color k_CloseColor{0.25f, 0.25f, 0.25f, 1.0f};

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::RewardedInterstitial:
            return "Rewarded interstitial";
        case AdFormat::AppOpen:
            return "App open";
        case AdFormat::Native:
            return "Native";
    }
    return "";
}

bool IsRewarded(AdFormat format) { return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial; }

Text* AddText(GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, int fontSize,
              const std::string& caption, Color color = k_CreativeInk) {
    GameObject* object = UI::CreateObject(name, parent->transform());
    UI::Pin(object, anchor, position, size);
    auto* text = object->AddComponent<Text>();
    text->text = caption;
    text->fontSize = fontSize;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = color;
    // Captions take no presses, so a press on the close button's X reaches the button's panel
    // beneath it.
    text->raycastTarget = false;
    return text;
}

// Leaves raycastTarget as the component creates it; the badge and the banner strip clear it
// themselves, while the close button needs it.
Image* AddPanel(GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, Color color) {
    GameObject* object = UI::CreateObject(name, parent->transform());
    UI::Pin(object, anchor, position, size);
    auto* image = object->AddComponent<Image>();
    image->color = color;
    return image;
}

// The yellow "Test ad" badge every creative carries in its corner.
void AddBadge(GameObject* parent, Vector2 anchor, Vector2 position, int fontSize) {
    // The badge scales with its text: font size 64 gives a badge of 268.8 by 102.4 canvas units.
    const Vector2 size{fontSize * 4.2f, fontSize * 1.6f};
    Image* badge = AddPanel(parent, "TestAdBadge", anchor, position, size, k_BadgeColor);
    badge->raycastTarget = false;
    AddText(badge->gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, size, fontSize, LocalAdSdk::k_TestLabel);
}

std::shared_ptr<Sprite> SolidPicture(const char* name, int width, int height, Color color) {
    return Sprite::Create(name, Texture::Create(name, width, height, color));
}

// ---- banners

class LocalBannerView final : public BannerView, public std::enable_shared_from_this<LocalBannerView> {
public:
    LocalBannerView(std::weak_ptr<LocalAdSdk> sdk, std::string unit, AdSize size, AdPosition position)
        : m_Sdk(std::move(sdk)), m_Unit(std::move(unit)), m_Size(size), m_Position(position) {}
    // The strip hangs under the shared banner canvas, not under the view, so it would stay on
    // screen if the last handle were dropped without this.
    ~LocalBannerView() override { Destroy(); }

    void LoadAd() override;
    void Show() override {
        m_Shown = true;
        Refresh();
    }
    void Hide() override {
        m_Shown = false;
        Refresh();
    }
    void Destroy() override {
        // Qualified because the member function of the same name hides the engine's Destroy.
        if (GameObject* object = m_Object.get()) trilane::Destroy(object);
        m_Loaded = false;
    }
    bool isLoaded() const override { return m_Loaded; }
    bool isShown() const override { return m_Shown; }

private:
    void Build(LocalAdSdk& sdk);
    // The strip is visible only when the view is both loaded and shown, so Show and Hide may come
    // before the load is answered. Until Build has run there is no strip, and just the flags
    // change.
    void Refresh() {
        if (GameObject* object = m_Object.get()) object->SetActive(m_Loaded && m_Shown);
    }

    std::weak_ptr<LocalAdSdk> m_Sdk;
    std::string m_Unit;
    AdSize m_Size;
    AdPosition m_Position;
    bool m_Loaded = false;
    // Starts true, so a banner appears once loaded without a call to Show.
    bool m_Shown = true;
    Ref<GameObject> m_Object;
};

void LocalBannerView::Build(LocalAdSdk& sdk) {
    // A repeated load keeps the strip that is already there.
    if (m_Object) return;
    // The vertical anchor: 0 is the screen's bottom edge, 1 its top.
    const float y = m_Position == AdPosition::Bottom ? 0.0f : 1.0f;
    Image* strip = AddPanel(sdk.BannerCanvas().gameObject(), "TestBanner", {0.5f, y}, {0, 0},
                            {m_Size.width, m_Size.height}, k_CreativeColor);
    // A test banner leads nowhere, so it never takes a press meant for the screen under it.
    strip->raycastTarget = false;
    GameObject* object = strip->gameObject();
    // Told apart by height alone: a medium rectangle is 500 high and passes 100, while an adaptive
    // banner is exactly 100 and does not.
    const bool rectangle = m_Size.height > k_BannerHeight;
    AddText(object, "Caption", {0.5f, 0.5f}, {0, 0}, {m_Size.width - 40, m_Size.height * 0.5f}, rectangle ? 48 : 36,
            rectangle ? "Trilane test banner\n300 x 250" : "Trilane test banner");
    AddBadge(object, {0, 1}, {10, -10}, rectangle ? 36 : 26);
    m_Object = object;
}

void LocalBannerView::LoadAd() {
    auto sdk = m_Sdk.lock();
    if (!sdk) return;
    // A view dropped before the answer hears nothing.
    sdk->Load(AdFormat::Banner, m_Unit,
              [weak = weak_from_this(), alive = std::weak_ptr<LocalAdSdk>(sdk)](auto, const AdError* error) {
                  // Both are held as shared pointers while the answer is handled, so a handler
                  // that drops its view or replaces the SDK does not destroy either halfway
                  // through.
                  auto owner = alive.lock();
                  auto self = weak.lock();
                  if (!owner || !self) return;
                  // A failed reload returns before any state changes, so a banner loaded earlier
                  // stays up.
                  if (error) {
                      if (self->onLoadFailed) self->onLoadFailed(*error);
                      return;
                  }
                  // The strip is built and its visibility settled before onLoaded runs, so the
                  // handler sees the final state. If Hide was called during the load, Refresh
                  // leaves the new strip inactive.
                  self->Build(*owner);
                  self->m_Loaded = true;
                  self->Refresh();
                  if (self->onLoaded) self->onLoaded();
                  if (self->onPaid) self->onPaid({LocalAdSdk::k_TestCurrency, 0});
              });
}

// ---- full-screen ads

class LocalFullScreenAd final : public FullScreenAd, public std::enable_shared_from_this<LocalFullScreenAd> {
public:
    LocalFullScreenAd(std::weak_ptr<LocalAdSdk> sdk, AdFormat format) : m_Sdk(std::move(sdk)), m_Format(format) {}

    AdFormat format() const override { return m_Format; }
    // Shown and destroyed are final for this ad, but an overlay from another ad blocks it only
    // until that one closes.
    bool CanShowAd() const override { return !m_Shown && !m_Destroyed && !TestAdOverlay::Showing(); }
    void Show(std::function<void(const Reward&)> onReward) override;
    void Destroy() override { m_Destroyed = true; }

private:
    void Fail(const std::string& message);
    GameObject* BuildOverlay(float rewardSeconds);

    std::weak_ptr<LocalAdSdk> m_Sdk;
    AdFormat m_Format;
    bool m_Shown = false;
    bool m_Destroyed = false;
};

// Queued instead of raised here, so the caller of Show has returned before it hears of the
// failure. The captured shared pointer keeps the ad alive until then, which requires the ad itself
// to be owned by a shared_ptr, as Load makes it.
void LocalFullScreenAd::Fail(const std::string& message) {
    auto sdk = m_Sdk.lock();
    if (!sdk) return;
    sdk->Schedule(0, [self = shared_from_this(), message] {
        if (self->events.failedToShow) self->events.failedToShow({message});
    });
}

GameObject* LocalFullScreenAd::BuildOverlay(float rewardSeconds) {
    Canvas* canvas = UI::CreateCanvas("TestAdOverlay", k_OverlaySortingOrder);
    GameObject* root = canvas->gameObject();
    // Kept across scene loads, since the overlay holds the game's time scale and has to be closed
    // to give it back.
    SceneManager::DontDestroyOnLoad(root);
    auto* backdrop = root->AddComponent<Image>();
    backdrop->color = k_CreativeColor;
    UI::CoverScreen(*UI::RectOf(root));
    AddBadge(root, {0, 1}, {40, -40}, 64);
    AddText(root, "Heading", {0.5f, 0.62f}, {0, 0}, {1000, 200}, 120, LocalAdSdk::k_TestLabel);
    AddText(root, "Kind", {0.5f, 0.52f}, {0, 0}, {1000, 100}, 56, std::string(FormatName(m_Format)) + " test ad");
    AddText(root, "Note", {0.5f, 0.44f}, {0, 0}, {1000, 160}, 40,
            "Shown by Trilane's own test ad service.\nNo advertiser is behind it.");
    Text* countdown = AddText(root, "Countdown", {0.5f, 0.32f}, {0, 0}, {1000, 100}, 64, "");
    Image* closeImage = AddPanel(root, "Close", {1, 1}, {-40, -40}, {150, 150}, k_CloseColor);
    auto* close = closeImage->gameObject()->AddComponent<Button>();
    close->targetGraphic = closeImage;
    AddText(closeImage->gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {150, 150}, 72, "X", Color(1.0f));

    auto* overlay = root->AddComponent<TestAdOverlay>();
    overlay->closeButton = close;
    overlay->countdown = countdown;
    overlay->rewarded = IsRewarded(m_Format);
    overlay->secondsLeft = rewardSeconds;
    // Holds a Ref and looks the overlay up at each press, so a press that comes after the overlay
    // is gone does nothing.
    close->onClick.AddListener([target = Ref<TestAdOverlay>(overlay)] {
        if (TestAdOverlay* shown = target.get()) shown->Close();
    });
    return root;
}

void LocalFullScreenAd::Show(std::function<void(const Reward&)> onReward) {
    auto sdk = m_Sdk.lock();
    if (!sdk) return;
    // The order decides which message is given: a second Show while this same ad is on screen
    // reports that it was already shown, not that another ad is showing.
    if (m_Destroyed) return Fail("The ad has been destroyed.");
    if (m_Shown) return Fail("The ad has already been shown.");
    if (TestAdOverlay::Showing()) return Fail("Another full-screen ad is showing.");
    m_Shown = true;
    GameObject* root = nullptr;
    {
        // The overlay's Awake writes the countdown, which needs the fields BuildOverlay sets only
        // after AddComponent; the batch therefore spans the whole build and ends before the
        // overlay is used below.
        LifecycleBatch batch;
        root = BuildOverlay(sdk->config().rewardedSeconds);
    }
    auto* overlay = root->GetComponent<TestAdOverlay>();
    // The overlay holds the ad weakly. If the game drops its last handle while the ad is up,
    // neither the reward nor the closed event is delivered.
    std::weak_ptr<LocalFullScreenAd> weak = shared_from_this();
    if (overlay->rewarded)
        overlay->onReward = [weak, onReward] {
            if (auto self = weak.lock(); self && onReward) onReward({"reward", 1.0});
        };
    // After the opening events, which are still queued when the ad is closed at once.
    overlay->onClose = [weak, sdkWeak = m_Sdk] {
        auto owner = sdkWeak.lock();
        if (auto self = weak.lock(); owner && self)
            owner->Schedule(0, [self] {
                if (self->events.closed) self->events.closed();
            });
    };
    // Raised at the next Tick in this order. Unlike the overlay's callbacks, this one owns the ad,
    // so the opening events arrive even if the handle is dropped straight after Show.
    sdk->Schedule(0, [self = shared_from_this()] {
        if (self->events.opened) self->events.opened();
        if (self->events.impression) self->events.impression();
        if (self->events.paid) self->events.paid({LocalAdSdk::k_TestCurrency, 0});
    });
}

// ---- native ads

class LocalNativeAd final : public NativeAd {
public:
    LocalNativeAd()
        : m_Image(SolidPicture("TestNativeImage", 64, 36, {0.35f, 0.55f, 0.8f, 1.0f})),
          m_Icon(SolidPicture("TestNativeIcon", 32, 32, k_BadgeColor)),
          m_AdChoices(SolidPicture("TestNativeChoices", 16, 16, k_CloseColor)) {}

    std::vector<std::shared_ptr<Sprite>> imageTextures() const override { return {m_Image}; }
    std::shared_ptr<Sprite> iconTexture() const override { return m_Icon; }
    std::shared_ptr<Sprite> adChoicesLogoTexture() const override { return m_AdChoices; }
    std::string headlineText() const override { return "Trilane test native ad"; }
    std::string advertiserText() const override { return LocalAdSdk::k_TestLabel; }
    std::string callToActionText() const override { return "OK"; }
    bool RegisterIconImageGameObject(GameObject&) override { return true; }
    bool RegisterAdChoicesLogoGameObject(GameObject&) override { return true; }
    bool RegisterHeadlineTextGameObject(GameObject&) override { return true; }
    bool RegisterCallToActionTextGameObject(GameObject&) override { return true; }
    bool RegisterAdvertiserTextGameObject(GameObject&) override { return true; }
    // The one registration here that can be refused: an empty list has no object to register.
    bool RegisterImageGameObjects(const std::vector<GameObject*>& objects) override { return !objects.empty(); }

private:
    std::shared_ptr<Sprite> m_Image, m_Icon, m_AdChoices;
};

}  // namespace

// ---- the SDK

AdSize AdSize::AnchoredAdaptive(float width) { return {width, k_BannerHeight}; }
// 300 x 250 density-independent pixels, at the game's 2 canvas units per point.
AdSize AdSize::MediumRectangle() { return {600, 500}; }

// The seed is widened to 64 bits before the multiplication, so the product is not cut to 32. The
// multiplier is odd, so different seeds give different starting states. Members are initialised in
// declaration order, so m_Config has to be declared ahead of m_State.
LocalAdSdk::LocalAdSdk(AdsConfig config)
    : m_Config(std::move(config)), m_State(0x9E3779B97F4A7C15ull ^ (uint64_t{m_Config.seed} * 0xBF58476D1CE4E5B9ull)) {
    m_Pending.reserve(16);
    m_Due.reserve(16);
}

LocalAdSdk::~LocalAdSdk() {
    // The driver outlives scene changes, so nothing but this removes it when the SDK goes.
    if (LocalAdDriver* driver = m_Driver.get()) Destroy(driver->gameObject());
}

// SplitMix64: small, and the same stream on every compiler.
float LocalAdSdk::NextValue() {
    uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits give a whole number from 0 to 16777215, which a float holds exactly. Divided
    // by 2 to the power 24 it lies in 0 up to but not including 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

LocalAdSdk::Answer LocalAdSdk::Draw(const std::string&) {
    // Two values are drawn for each request whatever the settings are, so changing the fill rate
    // does not shift later draws. With a delay of 1 second, a spread of 0 gives 0.75 s and 0.5
    // gives 1 s. As fill stays below 1, a rate of 1 fills every request and a rate of 0 none.
    const float spread = NextValue();
    const float fill = NextValue();
    return {m_Config.loadDelaySeconds * (0.75f + 0.5f * spread), fill < m_Config.fillRate};
}

// Runs on each Schedule, so a driver that has been destroyed is replaced at the next request. The
// SDK must be owned by a shared_ptr, as in AdSdk::Get; otherwise weak_from_this is empty and no
// queued answer is ever run.
void LocalAdSdk::EnsureDriver() {
    if (m_Driver) return;
    GameObject* object = GameObject::Create("LocalAdSdk");
    SceneManager::DontDestroyOnLoad(object);
    auto* driver = object->AddComponent<LocalAdDriver>();
    driver->sdk = weak_from_this();
    m_Driver = driver;
}

// A delay of 0 means the next Tick, so fn does not run inside this call.
void LocalAdSdk::Schedule(float delay, std::function<void()> fn) {
    EnsureDriver();
    m_Pending.push_back({delay, std::move(fn)});
}

void LocalAdSdk::Tick(float dt) {
    if (m_Pending.empty()) return;
    // With dt 0.1, delays of 0, 0.5 and 0.05 become -0.1, 0.4 and -0.05: the second stays and the
    // other two are due. The stable partition runs them in the order they were queued, not by how
    // late they are, and the full-screen events count on that.
    for (Pending& p : m_Pending) p.remaining -= dt;
    // Answers may ask for more; they wait for the next frame.
    auto due =
        std::stable_partition(m_Pending.begin(), m_Pending.end(), [](const Pending& p) { return p.remaining > 0; });
    if (due == m_Pending.end()) return;
    // Moved out before any is run, because a function may call Schedule and so grow m_Pending
    // while it is being walked. For the same reason Tick must not be called from within one of
    // these functions, as it would append to m_Due.
    std::move(due, m_Pending.end(), std::back_inserter(m_Due));
    m_Pending.erase(due, m_Pending.end());
    for (Pending& p : m_Due) p.fn();
    m_Due.clear();
}

// Banners share this one canvas, made when the first strip is built, kept across scene loads and
// made again if it has gone.
Canvas& LocalAdSdk::BannerCanvas() {
    if (Canvas* canvas = m_BannerCanvas.get()) return *canvas;
    Canvas* canvas = UI::CreateCanvas("TestAdBanners", k_BannerSortingOrder);
    SceneManager::DontDestroyOnLoad(canvas->gameObject());
    m_BannerCanvas = canvas;
    return *canvas;
}

void LocalAdSdk::Initialize(InitCallback onComplete) {
    // Capturing this is enough, because queued functions belong to the SDK and the driver holds a
    // shared pointer to it while they run. The status list lives only for the length of the
    // callback, so a caller that wants it later must copy it.
    Schedule(0, [this, onComplete = std::move(onComplete)] {
        m_Initialized = true;
        const std::vector<AdapterStatus> status{{"LocalTestAdapter", "Ready"}};
        if (onComplete) onComplete(&status);
    });
}

// A null error would mean that the inspector opened, so this reports an error every time.
void LocalAdSdk::OpenAdInspector(std::function<void(const AdError*)> onClosed) {
    Schedule(0, [onClosed = std::move(onClosed)] {
        const AdError error{"The local test ad service has no inspector."};
        if (onClosed) onClosed(&error);
    });
}

std::shared_ptr<BannerView> LocalAdSdk::CreateBanner(const std::string& unit, AdSize size, AdPosition position) {
    return std::make_shared<LocalBannerView>(weak_from_this(), unit, size, position);
}

void LocalAdSdk::Load(AdFormat format, const std::string& unit, LoadCallback onLoaded) {
    // Counted when asked, so requests that later fail are included.
    ++m_LoadRequests;
    ++m_LoadsByFormat[static_cast<int>(format)];
    // Drawn now and not when answering, so the random stream follows the order of requests,
    // whatever their delays.
    const Answer answer = Draw(unit);
    Schedule(answer.delay, [this, format, unit, fills = answer.fills, onLoaded = std::move(onLoaded)] {
        AdError error;
        // Tested when the answer is due, so a Load made right after Initialize succeeds if the
        // start has finished by then. The first failing test decides the message. The callback is
        // called unchecked, so onLoaded must be set.
        if (!m_Initialized)
            error.message = "The ad service has not been started.";
        else if (unit.find('/') == std::string::npos)
            error.message = k_BadUnitMessage;
        else if (!fills)
            error.message = k_NoFillMessage;
        if (!error.message.empty()) return onLoaded(nullptr, &error);
        // A banner succeeds with a null ad and a null error, as its view builds the strip itself;
        // LoadAd therefore looks at the error alone.
        onLoaded(format == AdFormat::Banner ? nullptr : std::make_shared<LocalFullScreenAd>(weak_from_this(), format),
                 nullptr);
    });
}

void LocalAdSdk::LoadNative(const std::string& unit, std::function<void(std::shared_ptr<NativeAd>)> onLoaded,
                            std::function<void(const AdError&)> onFailed) {
    // Goes through Load for its delay, checks and counting. The ad passed by Load is ignored and a
    // native one is made in its place.
    Load(AdFormat::Native, unit,
         [onLoaded = std::move(onLoaded), onFailed = std::move(onFailed)](auto, const AdError* error) {
             if (error) {
                 if (onFailed) onFailed(*error);
             } else if (onLoaded) {
                 onLoaded(std::make_shared<LocalNativeAd>());
             }
         });
}

// ---- the installed SDK

namespace {
// A static inside a function is built on first use, so Get and Set also work during the start-up
// of other static objects.
std::shared_ptr<AdSdk>& InstalledSdk() {
    static std::shared_ptr<AdSdk> sdk;
    return sdk;
}
}  // namespace

AdSdk& AdSdk::Get() {
    auto& sdk = InstalledSdk();
    // The shipped settings are read when the default SDK is made; it keeps its own copy until it
    // is replaced.
    if (!sdk) sdk = std::make_shared<LocalAdSdk>(AdsConfig::Shipped());
    return *sdk;
}

// Releases the previous SDK, so a reference from an earlier Get stays valid only while something
// else still owns that SDK.
void AdSdk::Set(std::shared_ptr<AdSdk> sdk) { InstalledSdk() = std::move(sdk); }

// ---- driver and overlay

void LocalAdDriver::Update() {
    // Uses unscaled time because an overlay sets the time scale to 0, and loads would then make no
    // progress. The locked pointer keeps the SDK alive if a callback replaces it during Tick.
    if (auto owner = sdk.lock()) owner->Tick(Time::unscaledDeltaTime());
}

Ref<TestAdOverlay> TestAdOverlay::s_Showing;

TestAdOverlay* TestAdOverlay::Showing() { return s_Showing.get(); }

void TestAdOverlay::Awake() {
    s_Showing = this;
    // Saved before the scale is set to 0; the other way round, closing the ad would leave the game
    // stopped.
    m_TimeScaleBefore = Time::timeScale();
    Time::SetTimeScale(0);
    ShowSecondsLeft();
}

void TestAdOverlay::OnDestroy() {
    // Covers an overlay destroyed without Close. After Close the check fails, so a late
    // destruction neither restores the time scale twice nor clears a newer overlay that has since
    // taken its place.
    if (s_Showing.get() != this) return;
    s_Showing = nullptr;
    Time::SetTimeScale(m_TimeScaleBefore);
}

void TestAdOverlay::ShowSecondsLeft() {
    Text* text = countdown.get();
    if (!text || !rewarded) return;
    if (m_RewardEarned) {
        if (m_ShownSeconds != 0) text->text = "Reward earned: close the ad";
        m_ShownSeconds = 0;
        return;
    }
    // Rounded up, so 4.2 seconds left reads as 5, and held at 0 once the time has run out.
    const int seconds = static_cast<int>(std::ceil(std::max(secondsLeft, 0.0f)));
    // The text is set only when the whole second changes, not on every frame.
    if (seconds == m_ShownSeconds) return;
    m_ShownSeconds = seconds;
    text->text = "Reward in " + std::to_string(seconds) + " s";
}

void TestAdOverlay::Update() {
    // Only rewarded ads count down. The reward is given here and nowhere else, so closing before
    // the time is up earns nothing, and the flag stops it from being given twice.
    if (!rewarded || m_RewardEarned) return;
    secondsLeft -= Time::unscaledDeltaTime();
    if (secondsLeft <= 0) {
        m_RewardEarned = true;
        if (onReward) onReward();
    }
    ShowSecondsLeft();
}

void TestAdOverlay::Close() {
    // The slot and the time scale are given back at once, without waiting for OnDestroy, so
    // another ad can be shown straight away.
    if (s_Showing.get() == this) {
        s_Showing = nullptr;
        Time::SetTimeScale(m_TimeScaleBefore);
    }
    Destroy(gameObject());
    if (auto done = std::move(onClose)) done();
}

}  // namespace trilane
