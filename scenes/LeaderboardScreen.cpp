/*
 * Builds a high-score list as a tree of UI objects and hands the pieces to a Leaderboard, which is
 * expected to fill them later; no scores are read here. Both public builders end in BuildEntries,
 * which sizes the list rectangle, stacks the rows in it and sets the board's fields. Row makes one
 * line out of Cell texts, or swaps the name text for an input field. The two builders differ in
 * where the Leaderboard sits: on a holder that spans the parent, or on the full-screen overlay
 * itself.
 */
#include "scenes/LeaderboardScreen.h"

#include <string>

#include "game/flow/GameOverState.h"
#include "game/progress/HighscoreUI.h"
#include "game/progress/Leaderboard.h"
#include "game/services/HideNative.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/Widgets.h"

namespace trilane {

const LeaderboardLayout k_MiniLeaderboard{"MiniLeaderboard", 3, 960, 104, 10, 56, true, true};
// The width of 960 is tied to k_ListInset: centred on the 1080-unit canvas it leaves 60 at each
// side, where the title and CLOSE are placed. Change the two together.
const LeaderboardLayout k_FullLeaderboard{"FullLeaderboard", 14, 960, 90, 6, 48, false, false};

namespace {

const Color k_RowColor{0.1f, 0.12f, 0.2f, 0.85f};
const Color k_PlayerRowColor{0.85f, 0.55f, 0.1f, 0.95f};
// The name box: light, rounded and with a pencil, so that it reads as a place to type.
const Color k_FieldColor{1.0f, 1.0f, 1.0f, 0.92f};
const Color k_FieldTextColor{0.1f, 0.12f, 0.22f, 1.0f};
const Color k_ShadeColor{0.03f, 0.04f, 0.08f, 0.97f};

// The full list's edges: the title and CLOSE line up with the rows below them.
constexpr float k_ListInset = 60.0f;

// Row columns, as fractions of the row's width: rank, name, score.
constexpr float k_NumberShare = 0.12f;
// The name takes what the other two columns leave: 1 - 0.12 - 0.28 = 0.6 of the row, or 576 of 960
// units.
constexpr float k_ScoreShare = 0.28f;

// A text column between the fractions from and to of the parent's width, over its full height. The
// anchors stretch with the parent, so the negative sizeDelta makes the text 20 units narrower than
// its share: the rank column of a 960-unit row is 115.2 - 20 = 95.2 wide.
Text* Cell(const char* name, Transform* parent, float from, float to, int fontSize, TextAnchor alignment) {
    GameObject* object = UI::CreateObject(name, parent);
    RectTransform* rect = UI::RectOf(object);
    rect->anchorMin = Vector2(from, 0);
    rect->anchorMax = Vector2(to, 1);
    rect->sizeDelta = Vector2(-20, 0);
    auto* text = object->AddComponent<Text>();
    text->fontSize = fontSize;
    text->alignment = alignment;
    text->color = Palette::k_Text;
    // The text takes no pointer hits, so a tap on the name, the hint or the pencil lands on the
    // box behind it.
    text->raycastTarget = false;
    return text;
}

// The box spans the name column and the middle 80% of the row's height. Its own cells use
// fractions of the box, not of the row: text and hint share 0.03 to 0.86, and the pencil has the
// rest.
InputField* NameField(Transform* parent, int fontSize) {
    GameObject* object = UI::CreateObject("InputName", parent);
    RectTransform* rect = UI::RectOf(object);
    rect->anchorMin = Vector2(k_NumberShare, 0.1f);
    rect->anchorMax = Vector2(1 - k_ScoreShare, 0.9f);
    rect->sizeDelta = Vector2(-20, 0);
    auto* box = object->AddComponent<Image>();
    box->color = k_FieldColor;
    box->cornerRadius = 18;
    auto* field = object->AddComponent<InputField>();
    field->characterLimit = GameOverState::k_NameLimit;
    field->contentFilter = &InputField::IsPrintable;
    field->targetGraphic = box;
    constexpr float k_PencilShare = 0.14f;
    Text* shown = Cell("Text", object->transform(), 0.03f, 1 - k_PencilShare, fontSize, TextAnchor::MiddleLeft);
    shown->color = k_FieldTextColor;
    Text* hint = Cell("Placeholder", object->transform(), 0.03f, 1 - k_PencilShare, fontSize, TextAnchor::MiddleLeft);
    hint->text = "Your name";
    hint->color = Color(k_FieldTextColor.r, k_FieldTextColor.g, k_FieldTextColor.b, 0.45f);
    Text* pencil = Cell("Pencil", object->transform(), 1 - k_PencilShare, 1, fontSize, TextAnchor::MiddleCenter);
    pencil->text = "\u270E";
    pencil->color = Color(k_FieldTextColor.r, k_FieldTextColor.g, k_FieldTextColor.b, 0.6f);
    field->textComponent = shown;
    field->placeholder = hint;
    return field;
}

// Exactly one of inputName and playerName is assigned, so code that uses a row must check which
// one it has. A player row in a layout without editableName gets a plain name text like the
// others.
HighscoreUI* Row(const LeaderboardLayout& layout, Transform* parent, const std::string& name, bool player) {
    GameObject* object = UI::CreateObject(name, parent);
    RectTransform* rect = UI::RectOf(object);
    rect->sizeDelta = Vector2(layout.width, layout.rowHeight);
    auto* background = object->AddComponent<Image>();
    background->color = player ? k_PlayerRowColor : k_RowColor;
    background->raycastTarget = false;
    // The radius follows the row height: 104 gives 31.2, 90 gives 27.
    background->cornerRadius = layout.rowHeight * 0.3f;
    auto* row = object->AddComponent<HighscoreUI>();
    Transform* t = object->transform();
    row->number = Cell("Number", t, 0, k_NumberShare, layout.fontSize, TextAnchor::MiddleCenter);
    if (player && layout.editableName)
        row->inputName = NameField(t, layout.fontSize);
    else
        row->playerName = Cell("Name", t, k_NumberShare, 1 - k_ScoreShare, layout.fontSize, TextAnchor::MiddleLeft);
    row->score = Cell("Score", t, 1 - k_ScoreShare, 1, layout.fontSize, TextAnchor::MiddleRight);
    return row;
}

Text* Title(Transform* parent, const char* caption, float y) {
    GameObject* object = UI::CreateObject("Title", parent);
    RectTransform* rect = UI::RectOf(object);
    rect->anchorMin = rect->anchorMax = rect->pivot = Vector2(0.5f, 1);
    rect->anchoredPosition = Vector2(0, y);
    rect->sizeDelta = Vector2(900, 130);
    auto* text = object->AddComponent<Text>();
    text->text = caption;
    text->fontSize = 96;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Palette::k_Text;
    text->raycastTarget = false;
    return text;
}

}  // namespace

// There is one gap fewer than there are rows. The short list has 3 + 1 rows: 4 * 104 + 3 * 10 =
// 446; the full one 15 * 90 + 14 * 6 = 1434.
float LeaderboardHeight(const LeaderboardLayout& layout) {
    const float rows = static_cast<float>(layout.entriesCount + 1);
    return rows * layout.rowHeight + (rows - 1) * layout.rowGap;
}

namespace {

// The list's rectangle and rows under parent, wired into board.
void BuildEntries(Leaderboard& board, Transform* parent, const LeaderboardLayout& layout, float y) {
    GameObject* object = UI::CreateObject(layout.name, parent);
    RectTransform* rect = UI::RectOf(object);
    rect->anchorMin = rect->anchorMax = rect->pivot = Vector2(0.5f, 1);
    // Callers give y as a distance down from the top, while anchored positions grow upwards, hence
    // the sign.
    rect->anchoredPosition = Vector2(0, -y);
    rect->sizeDelta = Vector2(layout.width, LeaderboardHeight(layout));
    object->AddComponent<VerticalLayoutGroup>()->spacing = layout.rowGap;
    for (int i = 0; i < layout.entriesCount; ++i) Row(layout, object->transform(), "Entry" + std::to_string(i), false);
    // Created after the numbered rows, so the layout group places it last.
    board.playerEntry = Row(layout, object->transform(), "PlayerEntry", true);
    board.entriesRoot = rect;
    // The player's row is not counted, though it is also a child of entriesRoot.
    board.entriesCount = layout.entriesCount;
    board.forcePlayerDisplay = layout.forcePlayerDisplay;
    // The loadout screen turns this and forcePlayerDisplay off before it opens its list.
    board.displayPlayer = true;
}

}  // namespace

Leaderboard* BuildLeaderboard(Transform* parent, const LeaderboardLayout& layout, float y) {
    GameObject* holder = UI::CreateObject(std::string(layout.name) + "Holder", parent);
    // The holder covers the parent, so the list's top-centre anchor is also the parent's.
    UI::Stretch(*UI::RectOf(holder));
    auto* board = holder->AddComponent<Leaderboard>();
    BuildEntries(*board, holder->transform(), layout, y);
    return board;
}

Leaderboard* BuildFullLeaderboard(Transform* canvasRoot, Button** closeButton) {
    LifecycleBatch batch;
    GameObject* overlay = UI::CreateObject("FullLeaderboardPanel", canvasRoot);
    UI::CoverScreen(*UI::RectOf(overlay));
    overlay->AddComponent<Image>()->color = k_ShadeColor;
    // The native ad would lie over the rows.
    overlay->AddComponent<HideNative>();
    // The title leaves the top right to CLOSE: at the bottom, CLOSE would lie over the loadout's GO,
    // and a quick double tap would close the list and start a run.
    Text* title = Title(overlay->transform(), "HIGH SCORES", -60);
    // Title pins to the top centre. The pivot has to move to the left corner with the anchors, or
    // the inset would not be measured to the text's left edge.
    RectTransform* titleRect = UI::RectOf(title);
    titleRect->anchorMin = titleRect->anchorMax = titleRect->pivot = Vector2(0, 1);
    titleRect->anchoredPosition = Vector2(k_ListInset, -60);
    // The title ends at 60 + 680 = 740, which leaves 20 units before CLOSE on a 1080-unit canvas
    // (260 wide plus the 60 inset).
    titleRect->sizeDelta = Vector2(680, 130);
    title->fontSize = 80;
    title->alignment = TextAnchor::MiddleLeft;
    // The list's object is the panel: opening and closing the list shows and hides it all.
    auto* list = overlay->AddComponent<Leaderboard>();
    BuildEntries(*list, overlay->transform(), k_FullLeaderboard, 220);
    // An empty list on a dark screen reads as broken; say why it is empty and what fills it.
    GameObject* notice = UI::CreateObject("NoScores", overlay->transform());
    // This lies in the rows' area, which starts at 220, so it must stay hidden while there are
    // rows to show.
    UI::Pin(notice, {0.5f, 1}, {0, -300}, {900, 240});
    Text* noticeText = Cell("Text", notice->transform(), 0, 1, 56, TextAnchor::MiddleCenter);
    noticeText->text = "No high scores yet.\nFinish a run to set the first one.";
    noticeText->lineSpacing = 1.3f;
    notice->SetActive(false);
    list->emptyNotice = notice;

    Button* button =
        TextButton("Close", overlay->transform(), {1, 1}, {-k_ListInset, -60}, {260, 130}, "\u2715 CLOSE", 48);
    // The handler keeps a Ref and tests it on each click, so a click after the list is gone does
    // nothing.
    Ref<Leaderboard> board = list;
    button->onClick.AddListener([board] {
        if (board) board->Close();
    });
    if (closeButton) *closeButton = button;
    overlay->SetActive(false);
    return list;
}

}  // namespace trilane
