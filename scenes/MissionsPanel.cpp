/*
 * Assembles the missions popup from a shade, a panel, a place for the rows and a close button, and
 * gives MissionUI what it needs to fill itself. BuildMissionsPanel lays out the frame, then two
 * helpers each make a detached row template, store its component as a prefab on the MissionUI and
 * hand over ownership of the row. No live rows are made here, and the popup is left inactive.
 */
#include "scenes/MissionsPanel.h"

#include <memory>

#include "game/progress/AdsForMission.h"
#include "game/progress/MissionEntry.h"
#include "game/progress/MissionUI.h"
#include "game/services/HideNative.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/PackagePictures.h"
#include "scenes/Widgets.h"

namespace trilane {
namespace {

// Canvas units.
constexpr float k_PanelWidth = 980.0f;
constexpr float k_RowWidth = 920.0f;
constexpr float k_RowHeight = 230.0f;
constexpr float k_RowGap = 20.0f;
constexpr float k_TitleHeight = 140.0f;
constexpr float k_CloseHeight = 140.0f;
constexpr float k_Padding = 30.0f;
constexpr float k_GemSize = 64.0f;
const Color k_RowColor{0.85f, 0.87f, 0.92f, 1.0f};
const Color k_InProgressColor{0.15f, 0.2f, 0.45f, 1.0f};
// Without pictures the rows stay light, where white texts would not read: the texts a row paints
// in its completed colour are dark green instead.
const Color k_CompletedColor{0.05f, 0.4f, 0.15f, 1.0f};
const Color k_ClaimColor{0.2f, 0.7f, 0.3f, 1.0f};

// Both kinds of row share this size, so three rows in any mix fit the height the panel reserves
// for them.
std::unique_ptr<GameObject> RowTemplate(const char* name) {
    std::unique_ptr<GameObject> row = GameObject::CreateTemplate(name);
    RectTransform* rect = row->AddComponent<RectTransform>();
    rect->sizeDelta = Vector2(k_RowWidth, k_RowHeight);
    return row;
}

void BuildEntryTemplate(MissionUI& panel, PackagePictures* pictures) {
    std::unique_ptr<GameObject> row = RowTemplate("MissionEntry");
    auto* entry = row->AddComponent<MissionEntry>();
    entry->background = row->AddComponent<Image>();
    entry->background->color = k_RowColor;
    entry->background->cornerRadius = 24;
    entry->notCompletedColor = k_InProgressColor;
    entry->completedColor = k_CompletedColor;
    const Vector2 topLeft{0, 1}, bottomLeft{0, 0}, right{1, 0.5f};
    entry->descText =
        Label("Description", *row, topLeft, {30, -20}, {600, 120}, 48, TextAnchor::UpperLeft, Shadow::None);
    entry->progressText =
        Label("Progress", *row, bottomLeft, {30, 20}, {600, 70}, 48, TextAnchor::LowerLeft, Shadow::None);
    // The reward is paid in gems: the number stands beside the gem's picture.
    entry->rewardText = Label("Reward", *row, {1, 1}, {-30 - k_GemSize - 10, -20}, {170, 80}, 56,
                              TextAnchor::MiddleRight, Shadow::None);
    entry->rewardText->color = k_InProgressColor;
    // The gem sits 30 in from the right and 20 + (80 - 64) / 2 = 28 down, which centres it on the
    // 80-high number; the number ends 104 in, 10 clear of the gem.
    Image* gemImage = Icon("RewardGem", *row, {1, 1}, {-30, -20 - (80 - k_GemSize) / 2}, k_GemSize);
    gemImage->color = Palette::k_Premium;
    // The template's own image is registered, so rows copied after the picture arrives carry it;
    // without a loader the tinted square stays.
    if (pictures) pictures->Add(gemImage, "PremiumIcon");
    entry->claimButton = TextButton("Claim", *row, right, {-30, -40}, {240, 100}, "CLAIM", 48, k_ClaimColor);
    panel.missionEntryPrefab = entry;
    // Moving the pointer does not move the object, so the prefab pointer set above stays valid
    // while the panel holds the template.
    panel.ownedEntryTemplate = std::shared_ptr<GameObject>(std::move(row));
}

void BuildAddTemplate(MissionUI& panel) {
    std::unique_ptr<GameObject> row = RowTemplate("AddMission");
    auto* add = row->AddComponent<AdsForMission>();
    Button* button = TextButton("Add", *row, {0.5f, 0.5f}, {0, 0}, {k_RowWidth, k_RowHeight}, "+1 MISSION (AD)", 56,
                                Palette::k_Button);
    add->addButton = button;  // the panel binds each copy's button to its own row
    panel.addMissionButtonPrefab = add;
    panel.ownedAddTemplate = std::shared_ptr<GameObject>(std::move(row));
}

}  // namespace

MissionUI* BuildMissionsPanel(Transform* canvasRoot, Button** closeButton, PackagePictures* pictures) {
    LifecycleBatch batch;
    const float rowsHeight = 3 * k_RowHeight + 2 * k_RowGap;
    // With the sizes above, the rows take 3 * 230 + 2 * 20 = 730 and the panel 30 + 140 + 730 + 30
    // + 140 + 30 = 1100. Showing more rows means raising the 3 in rowsHeight.
    const float panelHeight = k_Padding + k_TitleHeight + rowsHeight + k_Padding + k_CloseHeight + k_Padding;
    GameObject* shade =
        Popup("MissionPopup", canvasRoot, {k_PanelWidth, panelHeight}, "MISSIONS", k_TitleHeight, k_Padding);
    auto* ui = shade->AddComponent<MissionUI>();
    shade->AddComponent<HideNative>();
    // Popup returns the shade, and its first child is taken to be the panel, so that order must
    // hold.
    GameObject* panel = shade->transform()->GetChild(0)->gameObject();

    GameObject* place = UI::CreateObject("MissionPlace", panel->transform());
    ui->missionPlace = UI::Pin(place, {0.5f, 1}, {0, -k_Padding - k_TitleHeight}, {k_RowWidth, rowsHeight});
    place->AddComponent<VerticalLayoutGroup>()->spacing = k_RowGap;

    Button* button =
        TextButton("Close", panel->transform(), {0.5f, 0}, {0, k_Padding}, {500, k_CloseHeight}, "CLOSE", 64);
    // The listener tests a Ref, so a press after the MissionUI is gone does nothing.
    Ref<MissionUI> owner = ui;
    button->onClick.AddListener([owner] {
        if (owner) owner->Close();
    });
    ui->closeButton = button;
    if (closeButton) *closeButton = button;

    BuildEntryTemplate(*ui, pictures);
    BuildAddTemplate(*ui);
    shade->SetActive(false);
    return ui;
}

}  // namespace trilane
