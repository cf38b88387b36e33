#include "scenes/AdServices.h"

#include "game/services/AdController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ConsentManager.h"
#include "game/services/NativeAdView.h"
#include "platform/ads/AdsConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UI.h"
#include "scenes/Widgets.h"

namespace trilane {
namespace {

// Under the SDK's own banners and creatives, over every screen of the game.
constexpr int k_NativeSortingOrder = 700;
constexpr int k_LoadingSortingOrder = 800;
const Vector2 k_NativeCardSize{1000, 330};
const Color k_CardColor{0.93f, 0.93f, 0.9f, 1.0f};
const Color k_Ink{0.15f, 0.15f, 0.15f, 1.0f};
const Color k_BadgeColor{0.95f, 0.75f, 0.1f, 1.0f};

void ApplyConfig(AdController& ads) {
    const AdsConfig& config = AdsConfig::Shipped();
    const AdUnitIds& u = config.units;
    ads.BannerID_Menu = u.BannerID_Menu;
    ads.BannerID_GamePlay = u.BannerID_GamePlay;
    ads.IntID = u.IntID;
    ads.IntID_P = u.IntID_P;
    ads.RewardedID = u.RewardedID;
    ads.OpenAppID = u.OpenAppID;
    ads.NativeAdanceID = u.NativeAdanceID;
    ads.bannerID_Rect = u.bannerID_Rect;
    ads.RewardedIntID = u.RewardedIntID;
    ads.test = config.test;
    AdController::TestDeviceIds = config.testDeviceIds;
}

Canvas* OverlayCanvas(const char* name, int sortingOrder) {
    Canvas* canvas = UI::CreateCanvas(name, sortingOrder);
    SceneManager::DontDestroyOnLoad(canvas->gameObject());
    return canvas;
}

GameObject* BuildLoadingCanvas() {
    Canvas* canvas = OverlayCanvas("LoadingAdCanvas", k_LoadingSortingOrder);
    GameObject* root = canvas->gameObject();
    UI::CoverScreen(*UI::RectOf(root));
    root->AddComponent<Image>()->color = Palette::kShade;
    Label("Loading", root->transform(), {0.5f, 0.5f}, {0, 0}, {900, 140}, 80)->text = "Loading ad...";
    return root;
}

Text* InkText(Transform* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, int fontSize,
              TextAnchor alignment = TextAnchor::MiddleLeft) {
    Text* text = Label(name, parent, anchor, position, size, fontSize, alignment);
    text->color = k_Ink;
    text->shadowColor = Color(0, 0, 0, 0);
    return text;
}

Image* Picture(Transform* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, Color color) {
    GameObject* object = UI::CreateObject(name, parent);
    UI::Pin(object, anchor, position, size);
    auto* image = object->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// The native ad's card: picture on the left, icon, headline, advertiser, call to action, and the
// "Test ad" badge, all filled by NativeAdView from the loaded ad.
GameObject* BuildNativeCard(Transform* parent) {
    Image* card = Picture(parent, "NativeAd", {0.5f, 0}, {0, 200}, k_NativeCardSize, k_CardColor);
    Transform* t = card->transform();
    auto* view = card->gameObject()->AddComponent<NativeAdView>();
    view->BodyImage = Picture(t, "BodyImage", {0, 0.5f}, {20, 0}, {400, 225}, Color(1.0f));
    view->adIcon = Picture(t, "Icon", {0, 1}, {440, -30}, {90, 90}, Color(1.0f));
    view->adChoices = Picture(t, "AdChoices", {1, 1}, {-10, -10}, {32, 32}, Color(1.0f));
    view->adHeadline = InkText(t, "Headline", {0, 1}, {545, -30}, {430, 90}, 40);
    view->adAdvertiser = InkText(t, "Advertiser", {0, 1}, {440, -135}, {400, 60}, 36);
    Image* action = Picture(t, "CallToAction", {1, 0}, {-30, 30}, {240, 100}, Palette::kGo);
    view->adCallToAction = InkText(action->transform(), "Text", {0.5f, 0.5f}, {0, 0}, {240, 100}, 48,
                                   TextAnchor::MiddleCenter);
    Image* badge = Picture(t, "TestAdBadge", {0, 0}, {440, 30}, {180, 64}, k_BadgeColor);
    InkText(badge->transform(), "Label", {0.5f, 0.5f}, {0, 0}, {180, 64}, 36, TextAnchor::MiddleCenter)->text = "Test ad";
    return card->gameObject();
}

// Our own panel, shown while no native ad has loaded: it points back at the game itself.
GameObject* BuildHouseAd(Transform* parent) {
    Image* card = Picture(parent, "HouseAd", {0.5f, 0}, {0, 200}, k_NativeCardSize, Palette::kPopup);
    Label("Headline", card->transform(), {0.5f, 0.5f}, {0, 40}, {940, 100}, 56)->text = "TRILANE";
    Label("Line", card->transform(), {0.5f, 0.5f}, {0, -60}, {940, 80}, 40)->text = "Three lanes. One runner. Beat your best.";
    return card->gameObject();
}

void BuildNativeCanvas(AdController& ads) {
    Canvas* canvas = OverlayCanvas("NativeAdCanvas", k_NativeSortingOrder);
    Transform* root = canvas->transform();
    ads.NativeAdCanvas = canvas->gameObject();
    ads.NativeAd = BuildNativeCard(root);
    ads.HouseAd = BuildHouseAd(root);
    ads.NativeAd->SetActive(false);
}

}  // namespace

void BuildAdServices() {
    if (AdController::Instance()) return;
    LifecycleBatch batch;
    GameObject* object = GameObject::Create("AdController");
    auto* ads = object->AddComponent<AdController>();
    ApplyConfig(*ads);
    ads->_consentController = object->AddComponent<ConsentManager>();
    object->AddComponent<AnalyticsManager>();
    ads->LoadingAdCanvas = BuildLoadingCanvas();
    BuildNativeCanvas(*ads);
}

}  // namespace trilane
