/*
 * Sets up the app's ad objects once: BuildAdServices returns at once when a controller exists.
 * Otherwise it puts the controller, consent manager and analytics manager on one object, copies
 * the shipped configuration into the controller and hangs two overlay canvases on its fields. Both
 * canvases are kept across scene loads, since the controller goes on pointing at them.
 */
#include "scenes/AdServices.h"

#include "game/services/AdController.h"
#include "game/services/AlphaScale.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ConsentManager.h"
#include "game/services/NativeAdView.h"
#include "platform/ads/AdsConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UI.h"
#include "scenes/Widgets.h"

namespace trilane {
namespace {

// Under the SDK's own banners and creatives, over every screen of the game.
constexpr int k_NativeSortingOrder = 700;
// Higher than the native canvas's 700, so the loading overlay covers the native card and the house
// ad.
constexpr int k_LoadingSortingOrder = 800;
const Vector2 k_NativeCardSize{1000, 200};
// Measured down from the canvas's top edge: at 200 high, the card fills the band from 490 to 690
// units below it.
constexpr float k_NativeCardTop = -490.0f;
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
    // A static of the class, unlike the fields above, which belong to this one controller.
    AdController::TestDeviceIds = config.testDeviceIds;
}

// Both overlays come through here to be kept alive. One that went away with its scene would not
// come back, since BuildAdServices builds nothing a second time.
Canvas* OverlayCanvas(const char* name, int sortingOrder) {
    Canvas* canvas = UI::CreateCanvas(name, sortingOrder);
    SceneManager::DontDestroyOnLoad(canvas->gameObject());
    return canvas;
}

// Returns the canvas's own object, which carries the shade, so switching it off hides shade and
// card together.
GameObject* BuildLoadingCanvas() {
    Canvas* canvas = OverlayCanvas("LoadingAdCanvas", k_LoadingSortingOrder);
    GameObject* root = canvas->gameObject();
    UI::CoverScreen(*UI::RectOf(root));
    root->AddComponent<Image>()->color = Palette::k_Shade;
    GameObject* card = UI::CreateObject("Card", root->transform());
    UI::Pin(card, {0.5f, 0.5f}, {0, 0}, {900, 200});
    card->AddComponent<Image>()->color = Palette::k_Popup;
    Label("Loading", card->transform(), {0.5f, 0.5f}, {0, 0}, {900, 140}, 80)->text = "Loading ad...";
    // It comes up for a moment only: the card eases in rather than flashing.
    card->AddComponent<AlphaScale>()->_canvasGrp = card->AddComponent<CanvasGroup>();
    return root;
}

Text* InkText(Transform* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, int fontSize,
              TextAnchor alignment = TextAnchor::MiddleLeft) {
    Text* text = Label(name, parent, anchor, position, size, fontSize, alignment);
    text->color = k_Ink;
    text->shadowColor = Color(0, 0, 0, 0);
    return text;
}

// Not a raycast target, so the picture catches no touches; the card's own plate and the call to
// action are made this way too.
Image* Picture(Transform* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, Color color) {
    GameObject* object = UI::CreateObject(name, parent);
    UI::Pin(object, anchor, position, size);
    auto* image = object->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// The native ad's card, in the band between the loadout's character name and its preview,
// where it hides no control: picture on the left, icon, headline, advertiser, call to action and the
// "Test ad" badge, all filled by NativeAdView from the loaded ad.
GameObject* BuildNativeCard(Transform* parent) {
    Image* card = Picture(parent, "NativeAd", {0.5f, 1}, {0, k_NativeCardTop}, k_NativeCardSize, k_CardColor);
    Transform* t = card->transform();
    auto* view = card->gameObject()->AddComponent<NativeAdView>();
    // Across the card's 1000 units the picture takes 15 to 325, the icon 375 to 455 and the
    // headline 470 to 970. Along the bottom the badge takes 375 to 525, the advertiser 540 to 740
    // and the call to action 780 to 980, so widening one means checking its neighbour.
    view->BodyImage = Picture(t, "BodyImage", {0, 0.5f}, {15, 0}, {310, 174}, Color(1.0f));
    view->adIcon = Picture(t, "Icon", {0, 1}, {375, -20}, {80, 80}, Color(1.0f));
    view->adChoices = Picture(t, "AdChoices", {1, 1}, {-8, -8}, {32, 32}, Color(1.0f));
    view->adHeadline = InkText(t, "Headline", {0, 1}, {470, -20}, {500, 80}, 38);
    Image* badge = Picture(t, "TestAdBadge", {0, 0}, {375, 20}, {150, 56}, k_BadgeColor);
    InkText(badge->transform(), "Label", {0.5f, 0.5f}, {0, 0}, {150, 56}, 32, TextAnchor::MiddleCenter)->text =
        "Test ad";
    view->adAdvertiser = InkText(t, "Advertiser", {0, 0}, {540, 20}, {200, 56}, 32);
    Image* action = Picture(t, "CallToAction", {1, 0}, {-20, 20}, {200, 80}, Palette::k_Go);
    view->adCallToAction =
        InkText(action->transform(), "Text", {0.5f, 0.5f}, {0, 0}, {200, 80}, 44, TextAnchor::MiddleCenter);
    return card->gameObject();
}

// Our own panel, shown while no native ad has loaded: it points back at the game itself.
GameObject* BuildHouseAd(Transform* parent) {
    Image* card = Picture(parent, "HouseAd", {0.5f, 1}, {0, k_NativeCardTop}, k_NativeCardSize, Palette::k_Popup);
    Label("Headline", card->transform(), {0.5f, 0.5f}, {0, 40}, {940, 90}, 56)->text = "TRILANE";
    Label("Line", card->transform(), {0.5f, 0.5f}, {0, -50}, {940, 70}, 40)->text =
        "Three lanes. One runner. Beat your best.";
    return card->gameObject();
}

void BuildNativeCanvas(AdController& ads) {
    Canvas* canvas = OverlayCanvas("NativeAdCanvas", k_NativeSortingOrder);
    Transform* root = canvas->transform();
    ads.NativeAdCanvas = canvas->gameObject();
    ads.NativeAd = BuildNativeCard(root);
    ads.HouseAd = BuildHouseAd(root);
    // The house ad has the same place and size, so the native card starts hidden and the house ad
    // stays visible.
    ads.NativeAd->SetActive(false);
}

}  // namespace

void BuildAdServices() {
    if (AdController::Instance()) return;
    // Lives until the function returns, so it spans both the adding of the components and the
    // filling of their fields.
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
