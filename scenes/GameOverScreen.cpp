/*
 * Builds the game-over canvas for a GameOverState and leaves it hidden. The widgets the state
 * works with later are stored in its fields, and each button made from a ButtonPlan calls one of
 * its methods. The upper half is stacked downwards from ListTop and ListBottom, so a change to a
 * height there moves what follows; the lower half is stacked upwards from the banner band. The
 * popups are built last, to lie over the rest.
 */
#include "scenes/GameOverScreen.h"

#include <functional>
#include <iterator>
#include <string>

#include "game/flow/GameOverState.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "scenes/LeaderboardScreen.h"
#include "scenes/MissionsPanel.h"
#include "scenes/PackagePictures.h"
#include "scenes/RunSummary.h"
#include "scenes/Widgets.h"

namespace trilane {
namespace {

// Canvas units (1080 wide, at least 1920 high). The canvas keeps a tall phone's notch clear; the
// top margin keeps the title off the edge.
constexpr float k_TopMargin = 60.0f;
constexpr float k_TitleHeight = 100.0f;
constexpr float k_ScoreHeight = 190.0f;  // the run's score, the largest thing on the screen
constexpr float k_Gap = 20.0f;
const Color k_BackgroundColor{0.05f, 0.06f, 0.12f, 0.9f};
const Color k_OfferColor{0.9f, 0.6f, 0.1f, 1.0f};

// One button of the screen: where it sits, what it says and which call of the state it makes.
struct ButtonPlan {
    const char* name;
    Vector2 anchor;
    Vector2 position;
    Vector2 size;
    const char* caption;
    int fontSize;
    Color color;
    // A method without arguments or result; MakeButton calls it on the state the screen was built
    // for.
    void (GameOverState::*action)();
};

// The listener keeps its own copy of the action and a Ref to the state, so it does not depend on
// the plan afterwards, and a click does nothing once the Ref is empty.
Button* MakeButton(GameOverState& state, Transform* parent, const ButtonPlan& plan) {
    Button* button =
        TextButton(plan.name, parent, plan.anchor, plan.position, plan.size, plan.caption, plan.fontSize, plan.color);
    Ref<GameOverState> owner = &state;
    button->onClick.AddListener([owner, action = plan.action] {
        if (GameOverState* s = owner.get()) (s->*action)();
    });
    return button;
}

// 60 + 100 + 190 + 20 = 370 units below the top edge. ListBottom adds the mini leaderboard's
// height, and the high-score button, the replay button and the summary hang from that.
float ListTop() { return k_TopMargin + k_TitleHeight + k_ScoreHeight + k_Gap; }
float ListBottom() { return ListTop() + LeaderboardHeight(k_MiniLeaderboard); }

// Offsets from a top anchor are negative going down, hence the minus before the sum.
const ButtonPlan k_LeaderboardButton{"Leaderboard",
                                     {0.5f, 1},
                                     {0, -(ListBottom() + k_Gap)},
                                     {640, 110},
                                     "LEADERBOARD",
                                     60,
                                     Palette::k_Button,
                                     &GameOverState::OpenLeaderboard};
// BuildGameOverScreen picks these by index, so their order matters: run again, loadout, shop.
// Above the banner band the lower line spans 10 to 160 and "run again" 200 to 380; the offer
// starts at 410.
const ButtonPlan k_BottomButtons[] = {
    {"RunAgain",
     {0.5f, 0},
     {0, k_BannerBand + 200},
     {760, 180},
     "RUN AGAIN",
     80,
     Palette::k_Button,
     &GameOverState::RunAgain},
    // The loadout and the shop share the bottom line, as wide together as "run again".
    {"Loadout",
     {0.5f, 0},
     {-195, k_BannerBand + 10},
     {370, 150},
     "LOADOUT",
     64,
     Palette::k_Button,
     &GameOverState::GoToLoadout},
    {"Shop", {0.5f, 0}, {195, k_BannerBand + 10}, {370, 150}, "SHOP", 64, Palette::k_Button, &GameOverState::GoToStore},
};
// Beside the high-score button, at the right: the run just played, played again.
const ButtonPlan k_WatchReplayButton{"WatchReplay",
                                     {1, 1},
                                     {-40, -(ListBottom() + k_Gap)},
                                     {170, 130},
                                     "WATCH\nREPLAY",
                                     34,
                                     Palette::k_Button,
                                     &GameOverState::WatchReplay};
const ButtonPlan k_OfferButton{"AdsButton",
                               {0.5f, 0.5f},
                               {0, 0},
                               {760, 180},
                               GameOverState::k_OfferText,
                               72,
                               k_OfferColor,
                               &GameOverState::ShowRewardedAd};

// Between the high-score button and the offer: what this run brought in.
void BuildSummary(GameOverState& state, Transform* root) {
    constexpr float k_Height = 110, k_Icon = 80, k_GroupWidth = 300;
    GameObject* row = UI::CreateObject("RunSummary", root);
    // The row starts 20 + 110 + 20 = 150 units below the list, exactly where the replay button,
    // 130 high after a gap of 20, ends. Making that button taller would run it into the row.
    UI::Pin(row, {0.5f, 1}, {0, -(ListBottom() + k_Gap + k_LeaderboardButton.size.y + k_Gap)},
            {3 * k_GroupWidth, k_Height});
    auto* summary = row->AddComponent<RunSummary>();
    summary->trackManager = state.trackManager;
    PackagePictures& pictures = PackagePictures::On(*state.gameObject());
    const struct {
        const char* name;
        const char* picture;  // null: text alone
        Color placeholder;
        // Names the RunSummary field that receives this group's label, so one loop can fill all
        // three.
        Ref<Text> RunSummary::*text;
    } groups[] = {
        {"Distance", nullptr, Palette::k_Text, &RunSummary::distanceText},
        {"Coins", "CoinIcon", Palette::k_Coin, &RunSummary::coinText},
        {"Premium", "PremiumIcon", Palette::k_Premium, &RunSummary::premiumText},
    };
    for (size_t i = 0; i < std::size(groups); ++i) {
        const auto& g = groups[i];
        // For the coins, the second group, left is 300: the icon spans 320 to 400 and the text
        // starts at 415, with 185 units left up to the group's end at 600. The distance has no
        // icon, so its text is centred over the full 300.
        const float left = k_GroupWidth * static_cast<float>(i);
        float textLeft = left;
        if (g.picture) {
            GameObject* icon = UI::CreateObject((std::string(g.name) + "Icon").c_str(), row->transform());
            UI::Pin(icon, {0, 0.5f}, {left + 20, 0}, {k_Icon, k_Icon});
            auto* image = icon->AddComponent<Image>();
            image->color = g.placeholder;
            image->raycastTarget = false;
            pictures.Add(image, g.picture);
            textLeft += 20 + k_Icon + 15;
        }
        summary->*g.text =
            Label(g.name, row->transform(), {0, 0.5f}, {textLeft, 0}, {left + k_GroupWidth - textLeft, k_Height}, 64,
                  g.picture ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter);
    }
}

// The caption's 80 units at the top and the holder's 200 at the bottom leave 20 between them in
// the panel's 300. The state gets both the button and the whole panel, which starts hidden.
void BuildOffer(GameOverState& state, Transform* root) {
    GameObject* offer = UI::CreateObject("ContinueOffer", root);
    UI::Pin(offer, {0.5f, 0}, {0, k_BannerBand + 410}, {840, 300});
    GameObject* caption = UI::CreateObject("Caption", offer->transform());
    UI::Pin(caption, {0.5f, 1}, {0, 0}, {840, 80});
    AddCaption(caption, "Continue this run?", 52);
    GameObject* holder = UI::CreateObject("ButtonHolder", offer->transform());
    UI::Pin(holder, {0.5f, 0}, {0, 0}, {840, 200});
    state.adsButton = MakeButton(state, holder->transform(), k_OfferButton);
    state.addButton = offer;
    offer->SetActive(false);
}

}  // namespace

Canvas* BuildGameOverScreen(GameOverState& state) {
    LifecycleBatch batch;
    Canvas* canvas = UI::CreateCanvas("GameOverCanvas", 1);
    Transform* root = canvas->transform();
    GameObject* background = UI::CreateObject("Background", root);
    UI::CoverScreen(*UI::RectOf(background));
    background->AddComponent<Image>()->color = k_BackgroundColor;

    GameObject* title = UI::CreateObject("Title", root);
    // Pivots in the middle, so that the pops of a new best grow from the centre.
    UI::Pin(title, {0.5f, 1}, {0, -k_TopMargin}, {900, k_TitleHeight})->pivot = Vector2(0.5f);
    // Pin placed the title by its top edge. With the pivot now in the middle, it has to go down
    // half its height, to 110 below the top, to stay where it was.
    UI::RectOf(title)->anchoredPosition.y -= k_TitleHeight * 0.5f;
    state.titleText = AddCaption(title, GameOverState::k_TitleText, 80);
    Outline(state.titleText.get(), 4);
    // Here the position already counts the half height: the centre is 60 + 100 + 95 = 255 down, so
    // the score spans 160 to 350 and needs no shift after its pivot changes.
    Text* score = Label("Score", root, {0.5f, 1}, {0, -k_TopMargin - k_TitleHeight - k_ScoreHeight * 0.5f},
                        {1000, k_ScoreHeight}, 180);
    UI::RectOf(score)->pivot = Vector2(0.5f);
    Outline(score, 8);
    state.scoreText = score;
    auto* source = canvas->gameObject()->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->outputAudioMixerGroup = "SFX";
    state.audio = source;
    state.miniLeaderboard = BuildLeaderboard(root, k_MiniLeaderboard, ListTop());
    MakeButton(state, root, k_LeaderboardButton);
    BuildSummary(state, root);
    state.runAgainButton = MakeButton(state, root, k_BottomButtons[0]);
    state.loadoutButton = MakeButton(state, root, k_BottomButtons[1]);
    MakeButton(state, root, k_BottomButtons[2]);
    // On a canvas 1080 wide this button spans 870 to 1040, just 10 units right of the high-score
    // button, which ends at 860. It starts hidden.
    state.watchReplayButton = MakeButton(state, root, k_WatchReplayButton);
    state.watchReplayButton->gameObject()->SetActive(false);
    BuildOffer(state, root);

    // Added after the buttons and the offer, so that the missions and the full leaderboard cover
    // them when open.
    state.missionPopup = BuildMissionsPanel(root, nullptr, &PackagePictures::On(*state.gameObject()));
    state.fullLeaderboard = BuildFullLeaderboard(root);
    state.canvas = canvas;
    // Hidden only once everything is built and the state holds its canvas.
    canvas->gameObject()->SetActive(false);
    return canvas;
}

}  // namespace trilane
