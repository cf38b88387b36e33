/*
 * Assembles the title from code: the services that outlive it, the view of the world, and one
 * canvas holding the heading, the start button, the links, the settings and the licence panel.
 * Buttons reach their behaviour in two ways. Most carry their own component, bound by BindClick,
 * while the panel's Close, Refuse and Accept share the one LicenceDisplayer on the panel's shade.
 * Children drawn later lie on top, so the order of the builder calls decides what covers what.
 */
#include "scenes/TitleScene.h"

#include "game/frontend/LevelLoader.h"
#include "game/frontend/LicenceDisplayer.h"
#include "game/frontend/OpenURL.h"
#include "game/frontend/StartButton.h"
#include "game/services/AnalyticsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UI.h"
#include "scenes/AdServices.h"
#include "scenes/AudioContentLoader.h"
#include "scenes/CreditsScene.h"
#include "scenes/CrossPromoScreens.h"
#include "scenes/Music.h"
#include "scenes/PackagePictures.h"
#include "scenes/RunWorld.h"
#include "scenes/SettingsPopup.h"
#include "scenes/TitleBackdrop.h"
#include "scenes/Widgets.h"

namespace trilane {
namespace {

// Canvas units (1080 wide).
constexpr float k_Margin = 40.0f;
constexpr float k_TopMargin = 60.0f;
constexpr float k_SettingsButtonSize = 140.0f;
const Color k_CardColor{0.1f, 0.12f, 0.18f, 1.0f};
const Color k_RefuseColor{0.55f, 0.2f, 0.2f, 1.0f};

// Our own terms, broken into lines that fit the card at its font size.
constexpr const char* k_LicenceText =
    "Welcome to Trilane. Before you play,\n"
    "please read and accept these terms.\n"
    "\n"
    "1. You may play Trilane and share it\n"
    "   freely, but not sell the game or\n"
    "   its content without our consent.\n"
    "2. The game comes as it is, without\n"
    "   warranty of any kind; we are not\n"
    "   liable for any loss that comes\n"
    "   from playing it.\n"
    "3. Your progress stays on this\n"
    "   device. The game notes how it is\n"
    "   played (runs started, missions\n"
    "   done) to get better; the privacy\n"
    "   policy says what is kept and why.\n"
    "4. Refusing closes the game. The\n"
    "   full licence and the privacy\n"
    "   policy open from the buttons below.";

Button* LinkButton(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                   const char* caption, const char* address) {
    Button* button = TextButton(name, parent, anchor, position, size, caption, 40);
    // BindClick returns the new component, so its address is filled in right after binding. The
    // click works on the component itself, which has the address by the time anyone can press.
    BindClick<OpenURL>(button, [](OpenURL& link) { link.OpenURLOnClick(); })->websiteAddress = address;
    return button;
}

void BuildStart(Transform* root) {
    Button* start = TextButton("Start", root, {0.5f, 0}, {0, 240}, {700, 180}, "START", 96, Palette::k_Go);
    BindClick<StartButton>(start, [](StartButton& button) { button.StartGame(); });
    // A second listener on the same button, separate from the StartButton component: the press is
    // reported without going through StartGame.
    start->onClick.AddListener([] { AnalyticsManager::Send(&AnalyticsManager::Play_Button); });
}

void BuildLinks(Transform* root) {
    // Three buttons 300 wide with centres 330 apart leave gaps of 30, and the row spans 960 of the
    // canvas's 1080 units.
    const Vector2 size{300, 100};
    LinkButton("Licence", root, {0.5f, 0}, {-330, 70}, size, "LICENCE", TRILANE_LICENCE_URL);
    LinkButton("Privacy", root, {0.5f, 0}, {0, 70}, size, "PRIVACY", TRILANE_PRIVACY_URL);
    Button* credits = TextButton("Credits", root, {0.5f, 0}, {330, 70}, size, "CREDITS", 40);
    BindClick<LevelLoader>(credits, [](LevelLoader& loader) { loader.LoadLevel(k_CreditsSceneName); });
}

// A button of the panel, bound to the panel's displayer.
Button* PanelButton(const char* name, Transform* card, Vector2 anchor, Vector2 position, Vector2 size,
                    const char* caption, int fontSize, Color color, Ref<LicenceDisplayer> panel,
                    void (LicenceDisplayer::*action)()) {
    Button* button = TextButton(name, card, anchor, position, size, caption, fontSize, color);
    // The listener holds a Ref and a pointer to the member function, both by value. The Ref is
    // looked up at each press, so a press after the displayer is gone does nothing instead of
    // calling through a dangling pointer.
    button->onClick.AddListener([panel, action] {
        if (LicenceDisplayer* displayer = panel.get()) (displayer->*action)();
    });
    return button;
}

// Over the whole title, so nothing beneath takes a press while it is up.
void BuildLicencePanel(Transform* root) {
    GameObject* shade = UI::CreateObject("LicencePanel", root);
    UI::CoverScreen(*UI::RectOf(shade));
    shade->AddComponent<Image>()->color = Palette::k_Shade;
    // The displayer sits on the shade, the root of the panel, and is made before the buttons
    // because they are bound to it as they are built.
    auto* displayer = shade->AddComponent<LicenceDisplayer>();

    GameObject* cardObject = UI::CreateObject("Card", shade->transform());
    // 960 of 1080 units leaves a margin of 60 at either side of the card.
    UI::Pin(cardObject, {0.5f, 0.5f}, {0, 0}, {960, 1500});
    auto* cardImage = cardObject->AddComponent<Image>();
    cardImage->color = k_CardColor;
    cardImage->cornerRadius = k_CornerRadius * 1.5f;
    Transform* card = cardObject->transform();
    Label("Heading", card, {0.5f, 1}, {0, -40}, {700, 110}, 76)->text = "LICENCE";
    Text* body = Label("Terms", card, {0.5f, 1}, {0, -180}, {880, 900}, 38, TextAnchor::UpperLeft);
    body->text = k_LicenceText;
    body->lineSpacing = 1.2f;

    PanelButton("Close", card, {1, 1}, {-20, -20}, {110, 110}, "X", 56, Palette::k_Button, displayer,
                &LicenceDisplayer::Close);
    // The two columns of buttons are centred at -225 and 225 and are 420 wide, so 30 units stay
    // free between them; Refuse and Accept below use the same columns.
    LinkButton("FullLicence", card, {0.5f, 0}, {-225, 250}, {420, 100}, "FULL LICENCE", TRILANE_LICENCE_URL);
    LinkButton("PrivacyPolicy", card, {0.5f, 0}, {225, 250}, {420, 100}, "PRIVACY POLICY", TRILANE_PRIVACY_URL);
    PanelButton("Refuse", card, {0.5f, 0}, {-225, 60}, {420, 150}, "REFUSE", 64, k_RefuseColor, displayer,
                &LicenceDisplayer::Refuse);
    // Accept is the one button the displayer also holds a reference to, so it can be set only once
    // the button exists.
    displayer->acceptButton = PanelButton("Accept", card, {0.5f, 0}, {225, 60}, {420, 150}, "ACCEPT", 64, Palette::k_Go,
                                          displayer, &LicenceDisplayer::Accepted);
}

// The gear at the top right; no loadout to refresh after a reset here.
void BuildSettings(Transform* root) {
    // One PackagePictures on the canvas root serves both the popup and the gear. The popup comes
    // first because the gear's button needs it to open.
    PackagePictures* pictures = &PackagePictures::On(*root->gameObject());
    SettingPopup* popup = BuildSettingsPopup(root, nullptr, pictures);
    BuildSettingsButton(root, {1, 1}, {-k_Margin, -k_TopMargin}, k_SettingsButtonSize, popup, pictures);
}

void BuildTitleCanvas() {
    Canvas* canvas = UI::CreateCanvas("TitleCanvas");
    Transform* root = canvas->transform();
    TitleHeading(root, 0.8f, 0.72f);
    BuildStart(root);
    BuildLinks(root);
    BuildSettings(root);
    // Last: it lies over everything else on the title.
    BuildLicencePanel(root);
}

// The camera is built first since the backdrop needs its sky. Setting the sky after AddComponent
// is early enough: the backdrop reads it only in Lay, once its theme has loaded.
void BuildView() {
    const WorldCamera view = BuildWorldCamera();
    auto* backdrop = GameObject::Create("TitleView")->AddComponent<TitleBackdrop>();
    backdrop->sky = view.sky;
}

}  // namespace

// The world view and the canvas are independent of each other: the canvas is usable while the
// backdrop's package is still loading, and stays so if that load fails.
void BuildTitleScene(Scene&) {
    LifecycleBatch batch;
    BuildMusicPlayer();
    BuildAdServices();
    // Counts its 5 s from the launch, so it is made with the first scene and kept from then on.
    BuildCrossPromoHost();
    // No states here: the loader plays the menu theme, and the packages it leaves loaded let
    // the game scene take the same clips over without a break in the music.
    GameObject::Create("AudioContent")->AddComponent<AudioContentLoader>();
    BuildView();
    BuildTitleCanvas();
}

}  // namespace trilane
