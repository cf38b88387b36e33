/*
 * Turns the shared look of the screens into objects: each builder creates an object, pins it, adds
 * its graphic or text and returns the part a caller still needs to fill or bind. Label, TextButton
 * and Panel go through WidgetParent, so the same code builds under a live object or inside a
 * dormant template. Larger pieces are put together from these, as BalancePill is from two Panels
 * and a Label. Popup and the title heading take a live Transform only.
 */
#include "scenes/Widgets.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UI.h"
#include "scenes/PackagePictures.h"

namespace trilane {

// Exactly one of the two pointers is set by the constructors, and the template wins the choice.
// Creating through UI::CreateObject inside a template would bypass the template's own way of
// adding children.
GameObject* WidgetParent::Create(const char* name) const {
    return m_Template ? UI::CreateTemplateChild(*m_Template, name) : UI::CreateObject(name, m_Live);
}

// Keeps the kind of parent while going one level down, so a button's caption inside a template is
// made as a template child too.
WidgetParent WidgetParent::Inside(GameObject& object) const {
    return m_Template ? WidgetParent(object) : WidgetParent(object.transform());
}

Text* Label(const char* name, WidgetParent parent, Vector2 anchor, Vector2 position, Vector2 size, int fontSize,
            TextAnchor alignment, Shadow shadow) {
    GameObject* object = parent.Create(name);
    UI::Pin(object, anchor, position, size);
    Text* text = AddCaption(object, nullptr, fontSize, alignment);
    if (shadow == Shadow::Drop) {
        text->shadowColor = Color(0, 0, 0, 0.45f);
        // The offset grows with the type: 3 units at font size 56, 6 at 112, so small text is not
        // smeared by a shadow meant for headings.
        text->shadowOffset = Vector2(3, -3) * (static_cast<float>(fontSize) / 56.0f);
    }
    return text;
}

Button* TextButton(const char* name, WidgetParent parent, Vector2 anchor, Vector2 position, Vector2 size,
                   const char* caption, int fontSize, Color color) {
    GameObject* object = parent.Create(name);
    UI::Pin(object, anchor, position, size);
    auto* image = object->AddComponent<Image>();
    image->color = color;
    image->cornerRadius = k_CornerRadius;
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = image;
    // Returns before a text child is made, leaving the button's face free for a picture.
    if (!caption) return button;
    GameObject* labelObject = parent.Inside(*object).Create("Text");
    UI::Stretch(*UI::RectOf(labelObject));
    AddCaption(labelObject, caption, fontSize);
    return button;
}

void Outline(Text* text, float width) {
    text->outlineColor = Palette::k_Outline;
    text->outlineWidth = width;
}

Text* AddCaption(GameObject* object, const char* caption, int fontSize, TextAnchor alignment) {
    auto* text = object->AddComponent<Text>();
    if (caption) text->text = caption;
    text->fontSize = fontSize;
    text->alignment = alignment;
    text->color = Palette::k_Text;
    // Text that caught the pointer would take presses meant for the button beneath it.
    text->raycastTarget = false;
    return text;
}

void TitleHeading(Transform* parent, float titleHeight, float taglineHeight) {
    // Rimmed like the run's read-outs: both lie over the sky and the light fronts of the town.
    Text* title = Label("Title", parent, {0.5f, titleHeight}, {0, 0}, {1040, 260}, 200);
    title->text = "TRILANE";
    Outline(title, 10);
    Text* tagline = Label("Tagline", parent, {0.5f, taglineHeight}, {0, 0}, {1040, 90}, 52);
    tagline->text = "Three lanes. One runner. No finish line.";
    Outline(tagline, 5);
}

Image* Panel(const char* name, WidgetParent parent, Vector2 anchor, Vector2 position, Vector2 size, Color color) {
    GameObject* object = parent.Create(name);
    UI::Pin(object, anchor, position, size);
    auto* image = object->AddComponent<Image>();
    image->color = color;
    return image;
}

Image* Icon(const char* name, WidgetParent parent, Vector2 anchor, Vector2 position, float size) {
    Image* image = Panel(name, parent, anchor, position, {size, size}, Color(1.0f, 1.0f, 1.0f, 1.0f));
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

void Arrows(Transform* row, std::function<void(int)> step, const ArrowsLook& look) {
    // The direction doubles as the argument of step: -1 builds the left arrow, with its inset
    // added from the left end, and 1 the right arrow, with the inset taken off. Each listener
    // keeps its own copy of step.
    for (int dir : {-1, 1}) {
        const bool next = dir > 0;
        TextButton(next ? look.nextName : look.previousName, row, {next ? 1.0f : 0.0f, look.height},
                   {next ? -look.inset : look.inset, 0}, look.buttonSize, next ? "\u25B6" : "\u25C0", look.fontSize)
            ->onClick.AddListener([step, dir] { step(dir); });
    }
}

Text* BalancePill(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size, Color iconColor,
                  const char* picture, PackagePictures& pictures) {
    Image* pill = Panel(name, parent, anchor, position, size, Palette::k_Panel);
    pill->raycastTarget = false;
    // Half the height as radius turns the ends into half circles at whatever size is asked for.
    pill->cornerRadius = size.y * 0.5f;
    // Proportions of the loadout's 110-high pill.
    const float unit = size.y / 110.0f;
    Image* icon = Panel("Icon", pill->transform(), {0, 0.5f}, {20 * unit, 0}, {80 * unit, 80 * unit}, iconColor);
    icon->raycastTarget = false;
    pictures.Add(icon, picture);
    // The 130 units taken off the width are 20 before the icon, 80 for the icon, 25 at the right
    // end and 5 between icon and count. For a pill 55 high the unit is 0.5, which gives an icon of
    // 40 and a font of 32.
    return Label("Count", pill->transform(), {1, 0.5f}, {-25 * unit, 0}, {size.x - 130 * unit, 90 * unit},
                 static_cast<int>(64 * unit), TextAnchor::MiddleRight);
}

GameObject* Popup(const char* name, Transform* canvasRoot, Vector2 size, const char* title, float titleHeight,
                  float padding) {
    GameObject* shade = UI::CreateObject(name, canvasRoot);
    UI::CoverScreen(*UI::RectOf(shade));
    shade->AddComponent<Image>()->color = Palette::k_Shade;
    GameObject* panel = UI::CreateObject("Panel", shade->transform());
    UI::Pin(panel, {0.5f, 0.5f}, {0, 0}, size);
    auto* background = panel->AddComponent<Image>();
    background->color = Palette::k_Popup;
    background->cornerRadius = k_CornerRadius * 1.5f;
    GameObject* heading = UI::CreateObject("Title", panel->transform());
    // Padding comes off both sides: a popup 900 wide with a padding of 40 has a title 820 wide.
    UI::Pin(heading, {0.5f, 1}, {0, -padding}, {size.x - 2 * padding, titleHeight});
    AddCaption(heading, title, 88);
    return shade;
}

}  // namespace trilane
