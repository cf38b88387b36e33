/*
 * Assembles the settings panel, its delete dialog and the gear button in code, leaving the actual
 * work to SettingPopup and DataDeleteConfirmation. A press or drag reaches them through a listener
 * that holds a Ref to the owner and a pointer to one of its methods. BuildSettingsPopup comes
 * first, because BuildSettingsButton hooks its gear to the popup returned and then restores the
 * stacking order. Volume rows are placed down from the panel's top and buttons up from its bottom,
 * so the height constants have to add up for the two groups to meet.
 */
#include "scenes/SettingsPopup.h"

#include "game/audio/DataDeleteConfirmation.h"
#include "game/audio/SettingPopup.h"
#include "game/flow/LoadoutState.h"
#include "game/services/AdController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/HideNative.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "scenes/PackagePictures.h"
#include "scenes/Widgets.h"

namespace trilane {
namespace {

// Canvas units.
constexpr float k_Padding = 30.0f;
constexpr float k_TitleHeight = 140.0f;
constexpr float k_PanelWidth = 940.0f;
// A volume row: its caption over the slider. The slider catches the finger over its whole
// height, well above and below the thin track, and its knob may stand out past the track's ends.
constexpr float k_RowHeight = 180.0f;
constexpr float k_CaptionHeight = 60.0f;
constexpr float k_SliderWidth = 780.0f;
constexpr float k_SliderHeight = 110.0f;
constexpr float k_TrackHeight = 22.0f;
constexpr float k_KnobSize = 84.0f;
constexpr float k_ButtonGap = 40.0f;
constexpr float k_DeleteHeight = 120.0f;
constexpr float k_CloseHeight = 140.0f;
constexpr float k_ActionWidth = 420.0f;  // DELETE DATA and PRIVACY, side by side
// Measured from the panel's middle to each button's: 430 between centres for buttons 420 wide
// leaves a gap of 10, and the pair spans 850 of the panel's 940.
constexpr float k_ActionOffset = 215.0f;
// 30 + 140 + 3 * 180 + 40 + 120 + 40 + 140 + 30 = 1080. A new row or button must be added to this
// sum too, or the rows coming down run into the buttons coming up.
constexpr float k_PanelHeight = k_Padding + k_TitleHeight + 3 * k_RowHeight + k_ButtonGap + k_DeleteHeight +
                                k_ButtonGap + k_CloseHeight + k_Padding;
constexpr float k_DialogWidth = 900.0f;
constexpr float k_DialogTitleHeight = 120.0f;
constexpr float k_DialogTextHeight = 250.0f;
// The same stacking as the panel: 30 + 120 + 250 + 40 + 140 + 30 = 610.
constexpr float k_DialogHeight =
    k_Padding + k_DialogTitleHeight + k_DialogTextHeight + k_ButtonGap + k_CloseHeight + k_Padding;
const Color k_TrackColor{1.0f, 1.0f, 1.0f, 0.2f};
const Color k_FillColor{0.35f, 0.65f, 1.0f, 1.0f};
const Color k_GearButtonColor{0.0f, 0.0f, 0.0f, 0.55f};
const Color k_PicturePlaceholder{0.9f, 0.9f, 0.92f, 1.0f};

const char* const k_Warning =
    "Your coins, gems, characters,\n"
    "themes, power-ups and missions\n"
    "will be erased for good.\n"
    "High scores and volumes stay.";

// A picture that never catches the pointer, filling parent but for inset on every side.
Image* Picture(const char* name, Transform* parent, const char* asset, float inset, PackagePictures* pictures) {
    GameObject* object = UI::CreateObject(name, parent);
    UI::Stretch(*UI::RectOf(object), inset, inset, inset, inset);
    auto* image = object->AddComponent<Image>();
    image->color = k_PicturePlaceholder;
    image->raycastTarget = false;
    if (pictures) pictures->Add(image, asset);
    return image;
}

// A template so that both SettingPopup and DataDeleteConfirmation can own the action. The Ref is
// tested at the click, not here, so a null owner is accepted and its button simply does nothing.
template <class Owner>
Button* ActionButton(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                     const char* caption, Color color, Owner* owner, void (Owner::*action)()) {
    Button* button = TextButton(name, parent, anchor, position, size, caption, 64, color);
    button->onClick.AddListener([target = Ref<Owner>(owner), action] {
        if (target) (target.get()->*action)();
    });
    return button;
}

// The track, the fill along it up to the value and the knob at the value.
void DressSlider(Slider& slider, PackagePictures* pictures) {
    Transform* t = slider.transform();
    GameObject* track = UI::CreateObject("Track", t);
    // (110 - 22) / 2 = 44 taken off the top and the bottom leaves the 22-unit track centred in the
    // taller touch area.
    const float trackInset = (k_SliderHeight - k_TrackHeight) * 0.5f;
    UI::Stretch(*UI::RectOf(track), 0, trackInset, 0, trackInset);
    auto* trackImage = track->AddComponent<Image>();
    trackImage->color = k_TrackColor;
    trackImage->raycastTarget = false;
    // A child of the track rather than of the slider, so it takes the track's thin height.
    GameObject* fill = UI::CreateObject("Fill", track->transform());
    UI::Stretch(*UI::RectOf(fill));
    auto* fillImage = fill->AddComponent<Image>();
    fillImage->color = k_FillColor;
    fillImage->raycastTarget = false;
    slider.fillRect = UI::RectOf(fill);

    GameObject* handle = UI::CreateObject("Handle", t);
    RectTransform* handleRect = UI::RectOf(handle);
    // sizeDelta adds to the span between the anchors. With these spread over the slider's height,
    // 84 - 110 = -26 brings the knob back to 84 high; across, where they meet at the value, it is
    // the full width of 84.
    handleRect->sizeDelta = Vector2(k_KnobSize, k_KnobSize - k_SliderHeight);  // the slider sets the anchors
    slider.handleRect = handleRect;
    Image* knob = Picture("Knob", handle->transform(), "SliderKnob", 0, pictures);
    // At the ends the knob stands out past the slider; that half must grab it too.
    knob->raycastTarget = true;
    slider.targetGraphic = knob;
}

// Rows count from 0 at the top: row 2 starts 30 + 140 + 2 * 180 = 530 below the panel's upper
// edge. field and change must name the same volume, since nothing here checks that they belong
// together.
void VolumeRow(SettingPopup& popup, Transform* panel, int row, const char* caption, Ref<Slider> SettingPopup::*field,
               void (SettingPopup::*change)(float), PackagePictures* pictures) {
    GameObject* object = UI::CreateObject(caption, panel);
    UI::Pin(object, {0.5f, 1}, {0, -k_Padding - k_TitleHeight - row * k_RowHeight}, {k_SliderWidth, k_RowHeight});
    Label("Caption", object->transform(), {0, 1}, {0, 0}, {k_SliderWidth, k_CaptionHeight}, 52, TextAnchor::MiddleLeft)
        ->text = caption;
    GameObject* sliderObject = UI::CreateObject("Slider", object->transform());
    UI::Pin(sliderObject, {0.5f, 0}, {0, 0}, {k_SliderWidth, k_SliderHeight});
    // Clear, but it is what the finger hits: the whole height, not only the thin track.
    sliderObject->AddComponent<Image>()->color = Color(0, 0, 0, 0);
    auto* slider = sliderObject->AddComponent<Slider>();
    DressSlider(*slider, pictures);
    slider->onValueChanged.AddListener([owner = Ref<SettingPopup>(&popup), change](float value) {
        if (owner) (owner.get()->*change)(value);
    });
    popup.*field = slider;
}

DataDeleteConfirmation* BuildConfirmation(Transform* canvasRoot) {
    GameObject* shade = Popup("DataDeleteConfirmation", canvasRoot, {k_DialogWidth, k_DialogHeight}, "DELETE DATA?",
                              k_DialogTitleHeight, k_Padding);
    auto* dialog = shade->AddComponent<DataDeleteConfirmation>();
    // Relies on Popup making the panel the shade's first child; BuildSettingsPopup does the same.
    Transform* panel = shade->transform()->GetChild(0);
    Text* warning = Label("Warning", panel, {0.5f, 1}, {0, -k_Padding - k_DialogTitleHeight},
                          {k_DialogWidth - 2 * k_Padding, k_DialogTextHeight}, 44);
    warning->text = k_Warning;
    warning->lineSpacing = 1.25f;
    // Two buttons and three paddings share the width: (900 - 3 * 30) / 2 = 405 each, one pinned to
    // either bottom corner.
    const Vector2 size{(k_DialogWidth - 3 * k_Padding) * 0.5f, k_CloseHeight};
    ActionButton("Deny", panel, {0, 0}, {k_Padding, k_Padding}, size, "CANCEL", Palette::k_Button, dialog,
                 &DataDeleteConfirmation::Deny);
    ActionButton("Confirm", panel, {1, 0}, {-k_Padding, k_Padding}, size, "DELETE", Palette::k_Danger, dialog,
                 &DataDeleteConfirmation::Confirm);
    shade->SetActive(false);
    return dialog;
}

}  // namespace

SettingPopup* BuildSettingsPopup(Transform* canvasRoot, LoadoutState* loadout, PackagePictures* pictures) {
    LifecycleBatch batch;
    GameObject* shade =
        Popup("SettingPopup", canvasRoot, {k_PanelWidth, k_PanelHeight}, "SETTINGS", k_TitleHeight, k_Padding);
    auto* popup = shade->AddComponent<SettingPopup>();
    popup->loadoutState = loadout;
    Transform* panel = shade->transform()->GetChild(0);
    VolumeRow(*popup, panel, 0, "MASTER VOLUME", &SettingPopup::masterSlider, &SettingPopup::MasterVolumeChangeValue,
              pictures);
    VolumeRow(*popup, panel, 1, "MUSIC", &SettingPopup::musicSlider, &SettingPopup::MusicVolumeChangeValue, pictures);
    VolumeRow(*popup, panel, 2, "SOUND EFFECTS", &SettingPopup::masterSFXSlider,
              &SettingPopup::MasterSFXVolumeChangeValue, pictures);
    // 30 + 140 + 40 = 210 from the bottom. The buttons then end at 330, and the last volume row at
    // 1080 - 710 = 370, which leaves one more gap of 40.
    const float actionsY = k_Padding + k_CloseHeight + k_ButtonGap;
    ActionButton("DeleteData", panel, {0.5f, 0}, {-k_ActionOffset, actionsY}, {k_ActionWidth, k_DeleteHeight},
                 "DELETE DATA", Palette::k_Danger, popup, &SettingPopup::DeleteData);
    TextButton("Privacy", panel, {0.5f, 0}, {k_ActionOffset, actionsY}, {k_ActionWidth, k_DeleteHeight}, "PRIVACY", 64)
        ->onClick.AddListener([] {
            // Looked up at each press, so the controller need not exist yet when the popup is
            // built; without one the press does nothing.
            if (AdController* ads = AdController::Instance()) ads->ShowPrivacyOptions();
        });
    // The native ad must not cover the settings.
    shade->AddComponent<HideNative>();
    ActionButton("Close", panel, {0.5f, 0}, {0, k_Padding}, {500, k_CloseHeight}, "CLOSE", Palette::k_Button, popup,
                 &SettingPopup::Close);
    // Built after the popup's own shade on the same parent, so the dialog is the later sibling and
    // is drawn over the settings.
    popup->confirmationPopup = BuildConfirmation(canvasRoot);
    shade->SetActive(false);
    return popup;
}

// popup may be null: the click then only sends the analytics event, and the reordering below is
// skipped.
Button* BuildSettingsButton(Transform* parent, Vector2 anchor, Vector2 position, float size, SettingPopup* popup,
                            PackagePictures* pictures) {
    LifecycleBatch batch;
    Button* button = ActionButton("Settings", parent, anchor, position, {size, size}, nullptr, k_GearButtonColor, popup,
                                  &SettingPopup::Open);
    button->onClick.AddListener([] { AnalyticsManager::Send(&AnalyticsManager::Settings_Button); });
    // A tenth of the size is left free on every side: a button of 100 shows a gear of 80.
    Picture("Gear", button->transform(), "SettingsIcon", size * 0.1f, pictures);
    if (popup) {
        // The gear may have been created after the popup and would then be drawn over it. The
        // popup moves first and the dialog second; the other way round the popup would cover its
        // own dialog.
        popup->transform()->SetAsLastSibling();
        if (DataDeleteConfirmation* dialog = popup->confirmationPopup.get()) dialog->transform()->SetAsLastSibling();
    }
    return button;
}

}  // namespace trilane
