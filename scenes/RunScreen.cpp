#include "scenes/RunScreen.h"

#include "game/audio/CountdownSound.h"
#include "game/character/CharacterInputController.h"
#include "game/flow/FirstRunHints.h"
#include "game/flow/GameState.h"
#include "game/flow/PowerupIcon.h"
#include "game/flow/RunFeedback.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ShowBanner.h"
#include "game/track/TrackManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/PackagePictures.h"
#include "scenes/Widgets.h"

namespace trilane {
namespace {

// Canvas units (1080 wide). The canvas keeps a tall phone's notch clear; the top margin keeps
// the top bar off the edge (and clear of a status bar where there is no notch).
constexpr float k_Margin = 40.0f;
constexpr float k_TopMargin = 60.0f;
constexpr float k_RightColumnX = -220.0f;  // right edge of coins, premium and hearts
constexpr float k_HeartSize = 90.0f;
constexpr float k_HeartGap = 15.0f;
constexpr float k_CounterIconSize = 64.0f;
constexpr float k_IconSize = 150.0f;
constexpr float k_IconTimerHeight = 24.0f;
constexpr float k_IconLabelHeight = 44.0f;
constexpr float k_OutlineWidth = 5.0f;  // the read-outs' rim, canvas units
const Color k_PanelColor{0.0f, 0.0f, 0.0f, 0.6f};
// The first run's hints hang under the top bar, clear of the power-up column on the left, over
// the sky and the far end of the road; the words above, the hand's stroke below.
constexpr float k_HintTop = -350.0f;
constexpr Vector2 k_HintSize{680.0f, 550.0f};
constexpr float k_HintTextHeight = 230.0f;  // three lines
constexpr int k_HintFontSize = 72;
// The stage below the words leaves the hand room for its whole up or down stroke.
constexpr float k_HandSize = 190.0f;
const Color k_HandPlaceholder{1.0f, 0.86f, 0.72f, 1.0f};

void BuildTopBar(GameState& state, Transform* hud) {
    const Vector2 topLeft{0, 1}, topRight{1, 1};
    state.scoreText = Label("Score", hud, topLeft, {k_Margin, -k_TopMargin}, {480, 110}, 96, TextAnchor::UpperLeft);
    state.distanceText =
        Label("Distance", hud, topLeft, {k_Margin, -k_TopMargin - 120}, {420, 70}, 56, TextAnchor::UpperLeft);
    // The multiplier is what the player chases: larger than the other read-outs.
    state.multiplierText =
        Label("Multiplier", hud, topLeft, {k_Margin, -k_TopMargin - 190}, {300, 100}, 88, TextAnchor::UpperLeft);
    for (Text* text : {state.scoreText.get(), state.distanceText.get(), state.multiplierText.get()})
        Outline(text, k_OutlineWidth);
    // Each count sits left of its picture, so the eye finds coins and gems by their look.
    PackagePictures* pictures = &PackagePictures::On(*state.gameObject());
    const struct {
        const char* name;
        float y;
        Color placeholder;
        const char* picture;
        Ref<Text> GameState::*text;
    } counters[] = {
        {"Coins", -k_TopMargin, Palette::k_Coin, "CoinIcon", &GameState::coinText},
        {"Premium", -k_TopMargin - 80, Palette::k_Premium, "PremiumIcon", &GameState::premiumText},
    };
    for (const auto& c : counters) {
        state.*c.text = Label(c.name, hud, topRight, {k_RightColumnX - k_CounterIconSize - 12, c.y}, {240, 70}, 56,
                              TextAnchor::MiddleRight);
        Outline((state.*c.text).get(), k_OutlineWidth);
        GameObject* icon = UI::CreateObject(std::string(c.name) + "Icon", hud);
        UI::Pin(icon, topRight, {k_RightColumnX, c.y - (70 - k_CounterIconSize) / 2},
                {k_CounterIconSize, k_CounterIconSize});
        auto* image = icon->AddComponent<Image>();
        image->color = c.placeholder;
        image->raycastTarget = false;
        pictures->Add(image, c.picture);
    }

    GameObject* lives = UI::CreateObject("Lives", hud);
    const float livesWidth = 3 * k_HeartSize + 2 * k_HeartGap;
    state.lifeRectTransform = UI::Pin(lives, topRight, {k_RightColumnX, -k_TopMargin - 170}, {livesWidth, k_HeartSize});
    for (int i = 0; i < GameState::k_MaxLives; ++i) {
        GameObject* heart = UI::CreateObject("Heart" + std::to_string(i), lives->transform());
        UI::Pin(heart, {0, 0.5f}, {static_cast<float>(i) * (k_HeartSize + k_HeartGap), 0}, {k_HeartSize, k_HeartSize});
        auto* image = heart->AddComponent<Image>();
        image->raycastTarget = false;
        // The run tints hearts to show kept and lost lives; the picture must not undo that.
        pictures->Add(image, "HeartIcon", false);
    }
}

// The countdown's sound rides on its text: the run shows the text when its countdown begins, which
// plays the sound, and the sound switches the text off once it is over (it is shrunk to nothing
// by then).
// Above the banner, centred between the thumbs' corners, in the coins' colour: a challenge run never
// looks like a normal one, and the first run's hints at the top stay clear.
void BuildChallengeMark(GameState& state, Transform* hud) {
    Text* mark = Label("ChallengeMark", hud, {0.5f, 0}, {0, k_BannerBand + 30}, {560, 70}, 56);
    mark->color = Palette::k_Coin;
    state.challengeMark = mark;
    mark->gameObject()->SetActive(false);
}

void BuildCountdown(GameState& state, Transform* hud) {
    // Wide enough for "GO!" at full size, clear of the power-up column.
    state.countdownText = Label("Countdown", hud, {0.5f, 0.5f}, {0, 0}, {700, 400}, 320, TextAnchor::MiddleCenter);
    Outline(state.countdownText.get(), 12);
    GameObject* countdown = state.countdownText->gameObject();
    auto* source = countdown->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->outputAudioMixerGroup = "SFX";
    countdown->AddComponent<CountdownSound>();
}

// Icons stack downwards from below the top bar.
void BuildPowerupZone(GameState& state, Transform* hud) {
    GameObject* zone = UI::CreateObject("PowerupZone", hud);
    state.powerupZone = UI::Pin(zone, {0, 1}, {k_Margin, -k_TopMargin - 320},
                                {k_IconSize, 4 * (k_IconSize + k_IconTimerHeight + k_IconLabelHeight + 20)});
    auto* layout = zone->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 20;
}

void BuildIconTemplate(GameState& state) {
    std::unique_ptr<GameObject> prefab = GameObject::CreateTemplate("PowerupIcon");
    RectTransform* rect = prefab->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = Vector2(0, 1);
    rect->sizeDelta = Vector2(k_IconSize, k_IconSize + k_IconTimerHeight + k_IconLabelHeight);
    // A dark rounded card under picture, timer and name keeps them apart from the bright sky.
    auto* card = prefab->AddComponent<Image>();
    card->color = k_PanelColor;
    card->cornerRadius = 24;
    card->raycastTarget = false;
    auto* view = prefab->AddComponent<PowerupIcon>();

    GameObject* iconObject = UI::CreateTemplateChild(*prefab, "Icon");
    RectTransform* iconRect = UI::RectOf(iconObject);
    iconRect->anchorMin = iconRect->anchorMax = iconRect->pivot = Vector2(0.5f, 1);
    iconRect->sizeDelta = Vector2(k_IconSize, k_IconSize);
    view->icon = iconObject->AddComponent<Image>();
    view->icon->preserveAspect = true;
    view->icon->raycastTarget = false;

    GameObject* timerObject = UI::CreateTemplateChild(*prefab, "Timer");
    RectTransform* timerRect = UI::RectOf(timerObject);
    timerRect->anchorMin = timerRect->anchorMax = timerRect->pivot = Vector2(0.5f, 0);
    timerRect->anchoredPosition = Vector2(0, k_IconLabelHeight);
    timerRect->sizeDelta = Vector2(k_IconSize - 20, k_IconTimerHeight);
    // A dark track under the fill shows how much of the power-up's time is gone.
    auto* track = timerObject->AddComponent<Image>();
    track->color = k_PanelColor;
    track->raycastTarget = false;
    GameObject* fillObject = UI::CreateTemplateChild(*timerObject, "Fill");
    // The slider moves the fill's anchors; its edges must sit on them.
    UI::Stretch(*UI::RectOf(fillObject));
    auto* fill = fillObject->AddComponent<Image>();
    fill->color = Palette::k_Button;
    fill->raycastTarget = false;
    view->slider = timerObject->AddComponent<Slider>();
    view->slider->fillRect = UI::RectOf(fillObject);
    view->slider->interactable = false;

    GameObject* labelObject = UI::CreateTemplateChild(*prefab, "Name");
    RectTransform* labelRect = UI::RectOf(labelObject);
    labelRect->anchorMin = labelRect->anchorMax = labelRect->pivot = Vector2(0.5f, 0);
    labelRect->sizeDelta = Vector2(k_IconSize, k_IconLabelHeight);
    view->label = AddCaption(labelObject, nullptr, 32);

    state.PowerupIconPrefab = view;
    state.ownedIconTemplate = std::shared_ptr<GameObject>(std::move(prefab));
}

// The hints reach down into the countdown's place, but show only once the countdown is over. They
// never catch a press, so a swipe that starts on them still reaches the runner.
void BuildHints(GameState& state, Transform* hud) {
    GameObject* root = UI::CreateObject("FirstRunHints", hud);
    UI::Pin(root, {0.5f, 1}, {0, k_HintTop}, k_HintSize);
    auto* hints = root->AddComponent<FirstRunHints>();
    GameObject* panel = UI::CreateObject("Hint", root->transform());
    UI::Stretch(*UI::RectOf(panel));
    hints->panel = panel->AddComponent<CanvasGroup>();
    hints->panel->interactable = false;
    hints->panel->blocksRaycasts = false;

    Text* words = Label("Words", panel->transform(), {0.5f, 1}, {0, 0}, {k_HintSize.x, k_HintTextHeight},
                        k_HintFontSize, TextAnchor::LowerCenter);
    // Over the bright sky the words need more than the read-outs' soft shadow.
    words->shadowColor = Color(0, 0, 0, 0.8f);
    hints->hintText = words;

    GameObject* stage = UI::CreateObject("HandStage", panel->transform());
    UI::Pin(stage, {0.5f, 0}, {0, 0}, {k_HintSize.x, k_HintSize.y - k_HintTextHeight});
    GameObject* hand = UI::CreateObject("Hand", stage->transform());
    UI::Pin(hand, {0.5f, 0.5f}, {0, 0}, {k_HandSize, k_HandSize});
    auto* image = hand->AddComponent<Image>();
    image->color = k_HandPlaceholder;
    image->raycastTarget = false;
    PackagePictures::On(*state.gameObject()).Add(image, "HandIcon");
    hints->hand = image;

    panel->SetActive(false);
    state.firstRunHints = hints;
}

void BuildInventoryButton(GameState& state, Transform* hud) {
    Button* button = TextButton("Inventory", hud, {1, 0}, {-k_Margin, 80}, {220, 220}, nullptr, 0);
    GameObject* iconObject = UI::CreateObject("InventoryIcon", button->transform());
    UI::Stretch(*UI::RectOf(iconObject), 20, 20, 20, 20);
    state.inventoryIcon = iconObject->AddComponent<Image>();
    state.inventoryIcon->preserveAspect = true;
    state.inventoryIcon->raycastTarget = false;
    Ref<GameState> owner = &state;
    button->onClick.AddListener([owner] {
        TrackManager* track = owner ? owner->trackManager.get() : nullptr;
        if (CharacterInputController* controller = track ? track->characterController.get() : nullptr)
            controller->UseInventory();
    });
    button->gameObject()->SetActive(false);
}

void BuildPauseButton(GameState& state, Transform* hud) {
    state.pauseButton = TextButton("Pause", hud, {1, 1}, {-k_Margin, -k_TopMargin}, {140, 140}, "II", 72);
    state.pauseButton->targetGraphic->color.a = 0.85f;
    Ref<GameState> owner = &state;
    state.pauseButton->onClick.AddListener([owner] {
        AnalyticsManager::Send(&AnalyticsManager::Pause_Button);
        if (owner) owner->Pause();
    });
}

void BuildPauseMenu(GameState& state, Transform* root) {
    GameObject* menu = UI::CreateObject("PauseMenu", root);
    RectTransform* rect = UI::RectOf(menu);
    UI::CoverScreen(*rect);
    auto* shade = menu->AddComponent<Image>();
    shade->color = k_PanelColor;
    Label("Title", menu->transform(), {0.5f, 0.5f}, {0, 360}, {800, 160}, 110, TextAnchor::MiddleCenter)->text =
        "PAUSED";
    Ref<GameState> owner = &state;
    TextButton("Resume", menu->transform(), {0.5f, 0.5f}, {0, 110}, {600, 180}, "RESUME", 72)
        ->onClick.AddListener([owner] {
            if (owner) owner->Resume();
        });
    TextButton("Quit", menu->transform(), {0.5f, 0.5f}, {0, -130}, {600, 180}, "QUIT", 72)
        ->onClick.AddListener([owner] {
            if (owner) owner->QuitToLoadout();
        });
    state.pauseMenu = rect;
    menu->SetActive(false);
}

// Under every read-out: the red of a hit and the streaks of speed.
Image* BuildHitFlash(Transform* hud) {
    GameObject* object = UI::CreateObject("HitFlash", hud);
    UI::CoverScreen(*UI::RectOf(object));
    auto* flash = object->AddComponent<Image>();
    flash->color = Color(0.95f, 0.1f, 0.1f, 0.0f);
    flash->raycastTarget = false;
    return flash;
}

void BuildSpeedLines(RunFeedback& feedback, Transform* hud) {
    GameObject* group = UI::CreateObject("SpeedLines", hud);
    UI::CoverScreen(*UI::RectOf(group));
    feedback.speedLinesGroup = group->AddComponent<CanvasGroup>();
    feedback.speedLinesGroup->alpha = 0;
    feedback.speedLinesGroup->interactable = false;
    feedback.speedLinesGroup->blocksRaycasts = false;
    for (int i = 0; i < RunFeedback::k_SpeedLines; ++i) {
        // Half on each side, staggered in from the edge, clear of the track in the middle.
        const bool left = i % 2 == 0;
        const float inset = 20.0f + 45.0f * static_cast<float>(i / 2);
        Image* line = Panel("Line", group->transform(), {left ? 0.0f : 1.0f, 0.5f}, {left ? inset : -inset, 0},
                            {8, 420}, Color(1, 1, 1, 0.7f));
        line->raycastTarget = false;
        line->cornerRadius = 4;
        feedback.speedLines[static_cast<size_t>(i)] = UI::RectOf(line->gameObject());
    }
}

void BuildSparkles(RunFeedback& feedback, Transform* hud) {
    GameObject* origin = UI::CreateObject("Sparkles", hud);
    UI::Pin(origin, {1, 1}, {k_RightColumnX - k_CounterIconSize * 0.5f, -k_TopMargin - 35}, {0, 0});
    feedback.sparkleOrigin = UI::RectOf(origin);
    for (int i = 0; i < RunFeedback::k_Sparkles; ++i) {
        Text* star = Label("Sparkle", origin->transform(), {0.5f, 0.5f}, {0, 0}, {60, 60}, 48);
        star->text = "\u2605";
        star->color = Palette::k_Coin;
        star->gameObject()->SetActive(false);
        feedback.sparkles[static_cast<size_t>(i)] = UI::RectOf(star->gameObject());
    }
}

// The feedback's component is on the HUD from before the read-outs (the speed lines go under
// them); here it gets the read-outs it pops and what goes over them.
void BuildFeedback(GameState& state, RunFeedback* feedback, Image* flash) {
    GameObject* hud = feedback->gameObject();
    feedback->trackManager = state.trackManager;
    feedback->hitFlash = flash;
    feedback->coinCounter = UI::RectOf(state.coinText.get());
    feedback->premiumCounter = UI::RectOf(state.premiumText.get());
    feedback->multiplierCounter = UI::RectOf(state.multiplierText.get());
    feedback->multiplierText = state.multiplierText;
    BuildSparkles(*feedback, hud->transform());
    // Narrow enough to stay on the screen at the top of its pop.
    Text* banner = Label("NewBest", hud->transform(), {0.5f, 1}, {0, -560}, {760, 160}, 110);
    banner->text = "NEW BEST!";
    banner->color = Palette::k_Gold;
    Outline(banner, 8);
    banner->gameObject()->SetActive(false);
    feedback->banner = UI::RectOf(banner->gameObject());
    auto* source = hud->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->outputAudioMixerGroup = "SFX";
    feedback->audio = source;
    state.feedback = feedback;
}

}  // namespace

Canvas* BuildRunScreen(GameState& state) {
    LifecycleBatch batch;
    Canvas* canvas = UI::CreateCanvas("RunCanvas");
    Transform* root = canvas->transform();

    GameObject* hud = UI::CreateObject("WholeUI", root);
    UI::Stretch(*UI::RectOf(hud));
    state.wholeUI = UI::RectOf(hud);
    Image* flash = BuildHitFlash(hud->transform());
    auto* feedback = hud->AddComponent<RunFeedback>();
    BuildSpeedLines(*feedback, hud->transform());
    BuildTopBar(state, hud->transform());
    BuildChallengeMark(state, hud->transform());
    BuildCountdown(state, hud->transform());
    BuildPowerupZone(state, hud->transform());
    BuildHints(state, hud->transform());
    BuildInventoryButton(state, hud->transform());
    BuildPauseButton(state, hud->transform());
    BuildFeedback(state, feedback, flash);
    BuildPauseMenu(state, root);
    BuildIconTemplate(state);

    state.canvas = canvas;
    // The gameplay banner is up while the run's screen is, the menu banner otherwise.
    canvas->gameObject()->AddComponent<ShowBanner>();
    canvas->gameObject()->SetActive(false);
    return canvas;
}

}  // namespace trilane
