#include "scenes/LoadoutScreen.h"

#include <cmath>
#include <functional>

#include "game/flow/LoadoutState.h"
#include "game/progress/Leaderboard.h"
#include "game/progress/MissionUI.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/HideNative.h"
#include "game/services/ShowNative.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "scenes/CrossPromoScreens.h"
#include "scenes/LeaderboardScreen.h"
#include "scenes/MissionsPanel.h"
#include "scenes/PackagePictures.h"
#include "scenes/SettingsPopup.h"
#include "scenes/Widgets.h"

namespace trilane {
namespace {

// Canvas units (1080 wide). The canvas keeps a tall phone's notch clear; the top margin keeps
// the top row off the edge (and clear of a status bar where there is no notch).
constexpr float k_Margin = 40.0f;
constexpr float k_TopMargin = 60.0f;
constexpr float k_ArrowSize = 130.0f;
constexpr float k_CardWidth = 480.0f;
constexpr float k_CardHeight = 390.0f;
constexpr float k_RunButtonHeight = 110.0f;  // leaves room for the challenge chooser above it
// The challenge chooser lies between the run button and the cards.
constexpr float k_ChallengeBottom = k_BannerBand + k_RunButtonHeight + 5.0f;
constexpr float k_ChallengeHeight = 70.0f;
constexpr float k_CardsBottom = k_ChallengeBottom + k_ChallengeHeight + 5.0f;
// The balances along the top, with the settings button between them.
constexpr float k_BalanceWidth = 420.0f;
constexpr float k_BalanceHeight = 110.0f;
const Color k_PanelColor = Palette::k_Panel;
// The day theme's sky and verge, for the screen shown while the packages load.
const Color k_LoadingSky{0.55f, 0.74f, 0.97f, 1.0f};
const Color k_LoadingGround{0.45f, 0.72f, 0.34f, 1.0f};

Button* MakeButton(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                   const char* caption, int fontSize, std::function<void()> action, Color color = Palette::k_Button) {
    Button* button = TextButton(name, parent, anchor, position, size, caption, fontSize, color);
    button->onClick.AddListener(std::move(action));
    return button;
}

// What a chooser's arrows call: change(dir) on the state while it lives.
std::function<void(int)> StepOf(Ref<LoadoutState> owner, void (LoadoutState::*change)(int)) {
    return [owner, change](int dir) {
        if (owner) (owner.get()->*change)(dir);
    };
}

// A chooser row of width size.x with its arrows at the two ends; dir is handed to change.
RectTransform* ChooserRow(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                          Ref<LoadoutState> owner, void (LoadoutState::*change)(int)) {
    GameObject* row = UI::CreateObject(name, parent);
    RectTransform* rect = UI::Pin(row, anchor, position, size);
    Arrows(row->transform(), StepOf(owner, change), {{k_ArrowSize, k_ArrowSize}});
    return rect;
}

// A circle with a slash: "no power-up chosen".
std::shared_ptr<Sprite> NoItemSprite() {
    constexpr int k_Size = 64;
    auto texture = Texture::Create("NoItem", k_Size, k_Size, Color(0, 0, 0, 0));
    const float centre = (k_Size - 1) * 0.5f;
    for (int y = 0; y < k_Size; ++y)
        for (int x = 0; x < k_Size; ++x) {
            const float dx = x - centre, dy = y - centre;
            const float r = std::sqrt(dx * dx + dy * dy);
            const bool ring = r > 24.0f && r < 30.0f;
            const bool slash = r < 27.0f && std::fabs(dx - dy) < 4.5f;
            if (!ring && !slash) continue;
            uint8_t* p = &texture->pixels[static_cast<size_t>((y * k_Size + x) * 4)];
            p[0] = p[1] = p[2] = 220;
            p[3] = 255;
        }
    return Sprite::Create("NoItem", texture);
}

void BuildBalances(LoadoutState& state, Transform* root) {
    const struct {
        const char* name;
        Vector2 anchor;
        float x;
        Color color;
        const char* picture;
        Ref<Text> LoadoutState::*counter;
    } balances[] = {
        {"Coins", {0, 1}, k_Margin, Palette::k_Coin, "CoinIcon", &LoadoutState::coinCounter},
        {"Premium", {1, 1}, -k_Margin, Palette::k_Premium, "PremiumIcon", &LoadoutState::premiumCounter},
    };
    PackagePictures& pictures = PackagePictures::On(*state.gameObject());
    for (const auto& b : balances)
        state.*b.counter = BalancePill(b.name, root, b.anchor, {b.x, -k_TopMargin}, {k_BalanceWidth, k_BalanceHeight},
                                       b.color, b.picture, pictures);
}

// A coin-coloured mark in the shop button's top-right corner: something new can be bought.
void BuildShopBadge(LoadoutState& state, Button* shop) {
    Image* badge = Panel("Badge", shop->transform(), {1, 1}, {-8, -8}, {44, 44}, Palette::k_Coin);
    badge->raycastTarget = false;
    badge->cornerRadius = 22;
    Text* mark = Label("Mark", badge->transform(), {0.5f, 0.5f}, {0, 0}, {44, 44}, 36);
    mark->text = "!";
    mark->color = Color(0.1f, 0.1f, 0.1f, 1.0f);
    mark->shadowColor = Color(0.0f);
    state.shopBadge = badge->gameObject();
    badge->gameObject()->SetActive(false);
}

// Missions, high scores, shop and quit in one row at the right; a button with nothing to open is
// hidden and the row closes up.
void BuildMenuRow(LoadoutState& state, Transform* root) {
    GameObject* row = UI::CreateObject("MenuRow", root);
    UI::Pin(row, {1, 1}, {-k_Margin, -k_TopMargin - 140}, {k_CanvasWidth - 2 * k_Margin, 100});
    auto* grid = row->AddComponent<GridLayoutGroup>();
    grid->cellSize = Vector2(230, 100);
    grid->spacing = Vector2(20, 0);
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    grid->childAlignment = TextAnchor::UpperRight;
    Ref<LoadoutState> owner = &state;
    const struct {
        const char* name;
        const char* caption;
        void (LoadoutState::*action)();
        Ref<Button> LoadoutState::*field;
    } buttons[] = {
        {"Missions", "MISSIONS", &LoadoutState::OpenMissions, &LoadoutState::missionButton},
        {"Leaderboard", "SCORES", &LoadoutState::Openleaderboard, &LoadoutState::leaderboardButton},
        {"Shop", "SHOP", &LoadoutState::GoToStore, &LoadoutState::shopButton},
        {"Quit", "QUIT", static_cast<void (LoadoutState::*)()>(&LoadoutState::Exit), nullptr},
    };
    for (const auto& b : buttons) {
        Button* button =
            MakeButton(b.name, row->transform(), {0, 1}, {0, 0}, {230, 100}, b.caption, 44, [owner, action = b.action] {
                if (owner) (owner.get()->*action)();
            });
        if (b.field) state.*b.field = button;
        if (b.action == static_cast<void (LoadoutState::*)()>(&LoadoutState::Exit))
            button->onClick.AddListener([] { AnalyticsManager::Send(&AnalyticsManager::Quit); });
        if (b.field == &LoadoutState::shopButton) BuildShopBadge(state, button);
    }
}

// The name between its arrows, and under it the accessory chooser, both above the preview.
void BuildCharacterRow(LoadoutState& state, Transform* root) {
    const Vector2 anchor{0.5f, 0.8f};
    state.charNameDisplay = Label("CharacterName", root, anchor, {0, 0}, {700, 120}, 76);
    state.charSelect = ChooserRow("CharacterSelect", root, anchor, {0, 0}, {1000, k_ArrowSize}, &state,
                                  &LoadoutState::ChangeCharacter);
}

void BuildAccessoryChooser(LoadoutState& state, Transform* root) {
    constexpr float k_Width = 760.0f, k_Height = 110.0f, k_Arrow = 110.0f, k_IconSize = 90.0f;
    Image* pill = Panel("AccessorySelector", root, {0.5f, 0.72f}, {0, 0}, {k_Width, k_Height}, k_PanelColor);
    pill->cornerRadius = k_Height * 0.5f;
    pill->raycastTarget = false;
    state.accessoriesSelector = UI::RectOf(pill);
    // The native ad's card lies over the chooser's place: a player choosing an accessory sees no ad.
    pill->gameObject()->AddComponent<HideNative>();
    Transform* t = pill->transform();
    state.accessoryIconDisplay = Icon("AccessoryIcon", t, {0, 0.5f}, {k_Arrow + 20, 0}, k_IconSize);
    const float textWidth = k_Width - 2 * k_Arrow - k_IconSize - 60;
    Label("Caption", t, {0, 1}, {k_Arrow + 30 + k_IconSize, -6}, {textWidth, 32}, 26)->text = "ACCESSORY";
    state.accesoryNameDisplay =
        Label("AccessoryName", t, {0, 0}, {k_Arrow + 30 + k_IconSize, 8}, {textWidth, k_Height - 48}, 46);
    Arrows(t, StepOf(&state, &LoadoutState::ChangeAccessory), {{k_Arrow, k_Height}});
}

// The row of the theme and power-up cards; a lone theme card (no power-up held) sits centred.
Transform* CardRow(Transform* root) {
    GameObject* row = UI::CreateObject("Cards", root);
    UI::Pin(row, {0.5f, 0}, {0, k_CardsBottom}, {k_CanvasWidth - 2 * k_Margin, k_CardHeight});
    auto* grid = row->AddComponent<GridLayoutGroup>();
    grid->cellSize = Vector2(k_CardWidth, k_CardHeight);
    grid->spacing = Vector2(k_CanvasWidth - 2 * k_Margin - 2 * k_CardWidth, 0);
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    grid->childAlignment = TextAnchor::MiddleCenter;
    return row->transform();
}

// A card with a caption, a big icon between its arrows and a name line.
Image* Card(const char* name, const char* caption, Transform* row) {
    Image* card = Panel(name, row, {0, 1}, {0, 0}, {k_CardWidth, k_CardHeight}, k_PanelColor);
    card->cornerRadius = k_CornerRadius;
    card->raycastTarget = false;
    Label("Caption", card->transform(), {0.5f, 1}, {0, -10}, {440, 50}, 42)->text = caption;
    return card;
}

// Icon in the middle of the card between its arrows, the name under it.
constexpr float k_CardIconY = 258.0f;  // from the card's bottom
constexpr float k_CardIconSize = 156.0f;

RectTransform* CardArrows(const char* name, Transform* card, LoadoutState& state, void (LoadoutState::*change)(int)) {
    return ChooserRow(name, card, {0.5f, 0}, {0, k_CardIconY - k_ArrowSize * 0.5f}, {k_CardWidth - 30, k_ArrowSize},
                      &state, change);
}

Image* CardIcon(const char* name, Transform* card) {
    Image* icon = Icon(name, card, {0.5f, 0}, {0, k_CardIconY - k_CardIconSize * 0.5f}, k_CardIconSize);
    return icon;
}

void BuildThemeCard(LoadoutState& state, Transform* root) {
    Transform* card = Card("ThemeCard", "THEME", root)->transform();
    state.themeIcon = CardIcon("ThemeIcon", card);
    state.themeIcon->SetEnabled(false);  // until the theme is known
    state.themeNameDisplay = Label("ThemeName", card, {0.5f, 0}, {0, 110}, {440, 70}, 52);
    state.themeSelect = CardArrows("ThemeSelect", card, state, &LoadoutState::ChangeTheme);
}

void BuildPowerupCard(LoadoutState& state, Transform* root) {
    Image* card = Card("PowerupSelect", "POWER-UP", root);
    state.powerupSelect = UI::RectOf(card);
    Transform* t = card->transform();
    state.powerupIcon = CardIcon("PowerupIcon", t);
    state.powerupName = Label("PowerupName", t, {0.5f, 0}, {0, 110}, {440, 70}, 52);
    state.powerupCount = Label("PowerupCount", t, {0.5f, 0}, {0, 40}, {440, 60}, 44);
    CardArrows("PowerupArrows", t, state, &LoadoutState::ChangeConsumable);
    state.noItemIcon = NoItemSprite();
}

// The mode of the next run between its arrows: its name at the left, its rule and best at the
// right, in one row between the cards and the run button.
void BuildChallengeChooser(LoadoutState& state, Transform* root) {
    constexpr float k_Width = k_CanvasWidth - 2 * k_Margin, k_Arrow = 110.0f, k_NameWidth = 300.0f;
    Image* pill =
        Panel("ChallengeChooser", root, {0.5f, 0}, {0, k_ChallengeBottom}, {k_Width, k_ChallengeHeight}, k_PanelColor);
    pill->raycastTarget = false;
    Transform* t = pill->transform();
    state.challengeName = Label("ChallengeName", t, {0, 0.5f}, {k_Arrow + 10, 0}, {k_NameWidth, k_ChallengeHeight}, 44,
                                TextAnchor::MiddleLeft);
    const float infoWidth = k_Width - 2 * k_Arrow - k_NameWidth - 30;
    state.challengeInfo = Label("ChallengeInfo", t, {1, 0.5f}, {-k_Arrow - 10, 0}, {infoWidth, k_ChallengeHeight}, 28,
                                TextAnchor::MiddleRight);
    Arrows(t, StepOf(&state, &LoadoutState::ChangeChallenge),
           {{k_Arrow, k_ChallengeHeight}, 56, "PreviousChallenge", "NextChallenge"});
}

void BuildRunButton(LoadoutState& state, Transform* root) {
    Ref<LoadoutState> owner = &state;
    state.runButton = MakeButton(
        "Run", root, {0.5f, 0}, {0, k_BannerBand}, {700, k_RunButtonHeight}, "LOADING...", 80,
        [owner] {
            if (owner) owner->StartGame();
        },
        Palette::k_Go);
}

// While the packages load the loadout has nothing to show: the whole screen is the day's sky over
// a green verge with the title in it, as the title screen looked a moment before, rather than
// empty cards.
void BuildLoadingPanel(LoadoutState& state, Transform* root) {
    Image* panel = Panel("LoadingPanel", root, {0.5f, 0.5f}, {0, 0}, {k_CanvasWidth, k_CanvasHeight}, k_LoadingSky);
    UI::CoverScreen(*UI::RectOf(panel));
    panel->raycastTarget = false;
    Transform* t = panel->transform();
    Image* ground = Panel("Ground", t, {0.5f, 0}, {0, 0}, {k_CanvasWidth, 640}, k_LoadingGround);
    UI::Stretch(*UI::RectOf(ground));
    UI::RectOf(ground)->anchorMax = Vector2(1, 0.3f);
    ground->raycastTarget = false;
    TitleHeading(t, 0.66f, 0.58f);
    Label("Text", t, {0.5f, 0.45f}, {0, 0}, {1000, 120}, 64)->text = "Loading characters and themes";
    state.LoadingPanel = panel->gameObject();
}

// The preview spot, the ground under it and the sky behind it, all hidden until the loadout
// enters. The sky uses the sky shader: drawn first, behind everything.
void BuildStage(LoadoutState& state) {
    GameObject* stage = GameObject::Create("LoadoutStage");
    stage->transform()->SetPosition(Vector3(0.0f, LoadoutStage::k_Height, LoadoutStage::k_Depth));
    state.charPosition = GameObject::Create("CharacterPosition", stage->transform())->transform();

    GameObject* ground = GameObject::Create("UIGround", stage->transform());
    state.UIGroundFilter = ground->AddComponent<MeshFilter>();
    ground->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>());
    ground->SetActive(false);

    GameObject* sky = GameObject::Create("LoadoutSky", stage->transform());
    state.skyMeshFilter = sky->AddComponent<MeshFilter>();
    auto skyMaterial = std::make_shared<Material>();
    skyMaterial->shader = "Sky";
    sky->AddComponent<MeshRenderer>()->SetSharedMaterial(skyMaterial);
    sky->SetActive(false);
}

// The settings open over everything else from the gear between the balances.
void BuildSettings(LoadoutState& state, Transform* root) {
    PackagePictures* pictures = &PackagePictures::On(*state.gameObject());
    SettingPopup* popup = BuildSettingsPopup(root, &state, pictures);
    BuildSettingsButton(root, {0.5f, 1}, {0, -k_TopMargin}, k_BalanceHeight, popup, pictures);
}

// The missions popup and the stored high scores open over the loadout, as over the game-over
// screen; the loadout's list has no player row, since no run is being entered.
void BuildOverlays(LoadoutState& state, Transform* root) {
    Ref<MissionUI> missions = BuildMissionsPanel(root, nullptr, &PackagePictures::On(*state.gameObject()));
    state.missionPopup = missions->gameObject();
    state.openMissionPopup = [missions] {
        if (!missions) return;
        // Over the settings button, which is built after it.
        missions->transform()->SetAsLastSibling();
        missions->Open();
    };
    Ref<Leaderboard> scores = BuildFullLeaderboard(root);
    state.openLeaderboard = [scores] {
        if (!scores) return;
        scores->displayPlayer = false;
        scores->forcePlayerDisplay = false;
        // Over the settings button, which is built after it.
        scores->transform()->SetAsLastSibling();
        scores->Open();
    };
}

}  // namespace

Canvas* BuildLoadoutScreen(LoadoutState& state) {
    LifecycleBatch batch;
    Canvas* canvas = UI::CreateCanvas("LoadoutCanvas");
    Transform* root = canvas->transform();
    BuildBalances(state, root);
    BuildMenuRow(state, root);
    BuildCharacterRow(state, root);
    BuildAccessoryChooser(state, root);
    Transform* cards = CardRow(root);
    BuildThemeCard(state, cards);
    BuildPowerupCard(state, cards);
    BuildChallengeChooser(state, root);
    BuildRunButton(state, root);
    BuildLoadingPanel(state, root);
    BuildOverlays(state, root);
    // At the left beside the preview, clear of the character; shown only with other apps to show.
    BuildMoreGames(*state.gameObject(), root, {0, 0.62f}, {k_Margin, 0}, {230, 100});
    BuildSettings(state, root);
    BuildStage(state);
    state.inventoryCanvas = canvas;
    // The loadout carries the native ad while it is up.
    canvas->gameObject()->AddComponent<ShowNative>();
    canvas->gameObject()->SetActive(false);
    return canvas;
}

}  // namespace trilane
