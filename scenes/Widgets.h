#pragma once
// Small builders the screens share, in canvas units (k_CanvasWidth wide).
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace trilane {

class Image;
class PackagePictures;
class Transform;

// The colours every screen shares, so a button or a coin looks the same wherever it appears.
namespace Palette {
inline const Color k_Text{1.0f, 1.0f, 1.0f, 1.0f};
inline const Color k_Button{0.2f, 0.45f, 0.85f, 1.0f};
inline const Color k_Go{0.15f, 0.7f, 0.3f, 1.0f};        // the button that leads into play
inline const Color k_Coin{1.0f, 0.8f, 0.15f, 1.0f};      // stands in for the coin's picture
inline const Color k_Premium{0.85f, 0.3f, 0.85f, 1.0f};  // stands in for the gem's picture
inline const Color k_Shade{0.0f, 0.0f, 0.0f, 0.7f};      // dims the screen behind a popup
inline const Color k_Popup{0.12f, 0.14f, 0.24f, 1.0f};   // a popup's panel
inline const Color k_Danger{0.8f, 0.2f, 0.2f, 1.0f};     // a button that destroys something
inline const Color k_Panel{0.0f, 0.0f, 0.0f, 0.55f};     // the panel under read-outs (balances, cards)
inline const Color k_Outline{0.08f, 0.1f, 0.22f, 0.9f};  // the rim of read-outs over the bright sky
inline const Color k_Gold{1.0f, 0.82f, 0.2f, 1.0f};      // a moment worth noticing (a new best)
}  // namespace Palette

// Corner radius of buttons, panels and popups, in canvas units (pills round fully).
inline constexpr float k_CornerRadius = 36.0f;

// Canvas units along the bottom of a screen that a banner advertisement may cover: the screens
// keep their controls above it.
inline constexpr float k_BannerBand = 110.0f;

// Where a builder puts what it makes: under a live object, or into a template (a row, a card),
// where it stays dormant until the template is instantiated with it.
class WidgetParent {
public:
    WidgetParent(Transform* live) : m_Live(live) {}
    WidgetParent(GameObject& dormant) : m_Template(&dormant) {}
    // A new UI object named name under the parent (live or dormant as the parent is).
    GameObject* Create(const char* name) const;
    // The same kind of parent, at object (one this parent made).
    WidgetParent Inside(GameObject& object) const;

private:
    Transform* m_Live = nullptr;
    GameObject* m_Template = nullptr;
};

// Whether a label gets a soft drop shadow: white text needs one over the bright sky and road,
// dark text on a light row reads better without.
enum class Shadow { Drop, None };

// A white read-out, pinned to one point of parent (see UI::Pin); it never catches the pointer.
Text* Label(const char* name, WidgetParent parent, Vector2 anchor, Vector2 position, Vector2 size, int fontSize,
            TextAnchor alignment = TextAnchor::MiddleCenter, Shadow shadow = Shadow::Drop);

// Gives text a dark rim width canvas units wide, so that it reads at a glance over any background.
void Outline(Text* text, float width);

// White text on an object that already has its place (a title, a button's label); it never catches
// the pointer. A null caption leaves the text empty for the game to fill.
Text* AddCaption(GameObject* object, const char* caption, int fontSize,
                 TextAnchor alignment = TextAnchor::MiddleCenter);

// A button pinned like Label: a rounded panel in colour (the graphic the pressed and disabled
// looks tint) with the caption centred in a child text, which the button reads as its label.
// Without a caption it has no text child (a picture goes there instead).
Button* TextButton(const char* name, WidgetParent parent, Vector2 anchor, Vector2 position, Vector2 size,
                   const char* caption, int fontSize, Color color = Palette::k_Button);

// Adds a T to the button's object, the component the scene binds the click to, and calls
// action(T&) on it at each click while it lives. Returns the component for its fields.
template <class T, class Action>
T* BindClick(Button* button, Action action) {
    auto* component = button->gameObject()->AddComponent<T>();
    Ref<T> target = component;
    button->onClick.AddListener([target, action] {
        if (T* bound = target.get()) action(*bound);
    });
    return component;
}

// The game's name and its tagline, centred across parent at these heights (fractions of it): the
// title screen's heading, also shown while the loadout's packages load.
void TitleHeading(Transform* parent, float titleHeight, float taglineHeight);

// A plain rectangle in colour, pinned like Label; it catches the pointer unless told otherwise.
// Square unless its cornerRadius is set.
Image* Panel(const char* name, WidgetParent parent, Vector2 anchor, Vector2 position, Vector2 size, Color color);

// A square picture that keeps its aspect and never catches the pointer, pinned like Label.
Image* Icon(const char* name, WidgetParent parent, Vector2 anchor, Vector2 position, float size);

// A balance read-out: a rounded pill with the currency's picture (from the interface package
// through pictures, its placeholder tinted iconColor until then) on Palette::k_Panel at its left and the count,
// right-aligned, which the caller fills. Returns the count.
Text* BalancePill(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size, Color iconColor,
                  const char* picture, PackagePictures& pictures);

// How an arrow pair looks and what its buttons are called (the tests and the bot find them by name).
struct ArrowsLook {
    Vector2 buttonSize{130, 130};
    int fontSize = 64;
    const char* previousName = "Previous";
    const char* nextName = "Next";
    float height = 0.5f;  // where the buttons' centres sit, a fraction of the row's height
    float inset = 0.0f;   // how far in from the row's ends
};

// A chooser's two arrow buttons, at the left and right ends of row: a click on the left one calls
// step(-1), on the right one step(1).
void Arrows(Transform* row, std::function<void(int)> step, const ArrowsLook& look = {});

// A popup under canvasRoot: a shade over the whole screen (the whole window too), which catches the pointer so that
// nothing behind it can be pressed, and on it a rounded panel of the given size, centred, with the title
// along its top (titleHeight high, padding in from the edges). Returns the shade, the object to
// show and hide; the panel is its only child.
GameObject* Popup(const char* name, Transform* canvasRoot, Vector2 size, const char* title, float titleHeight,
                  float padding);

}  // namespace trilane
