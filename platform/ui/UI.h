#pragma once
// GameObject-level helpers for UI objects. A UI object is a GameObject with a RectTransform
// component beside its Transform (the core Transform stays as it is); these helpers make and
// find that pair.
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace trilane::UI {

// The object's RectTransform; null when object is null or has none.
RectTransform* RectOf(const GameObject* object);
RectTransform* RectOf(const Component* component);

// A live UI object under parent (a root of the active scene when parent is null), with a
// RectTransform of the given anchors: the default pins a 100x100 rectangle at the centre.
GameObject* CreateObject(std::string name, Transform* parent = nullptr);
// A dormant UI child of a template (rows, icons, cards that are instantiated later).
GameObject* CreateTemplateChild(GameObject& parentTemplate, std::string name);

// A live root canvas object with its RectTransform and Canvas, ready for children.
Canvas* CreateCanvas(std::string name, int sortingOrder = 0);

// Sets anchors that stretch over the parent's whole rectangle with the given insets (canvas
// units from the left, bottom, right and top edges).
void Stretch(RectTransform& rect, float left = 0, float bottom = 0, float right = 0, float top = 0);
// Stretches rect over its parent and lets it be drawn and hit over the whole screen (see
// RectTransform::coversScreen): the shade behind a popup, a screen's backdrop.
void CoverScreen(RectTransform& rect);
// Pins object's rectangle to one point of its parent: anchor and pivot are that same fraction,
// position the offset from it and size the rectangle's size, all in canvas units.
RectTransform* Pin(GameObject* object, Vector2 anchor, Vector2 position, Vector2 size);

// Shows or hides the component's (or the object's) object; a null one is left alone.
void SetShown(const Component* component, bool shown);
void SetShown(GameObject* object, bool shown);
// Puts value in text when it differs, so a read-out refreshed every frame keeps its string's
// capacity and allocates nothing while the value stays; a null text is left alone.
void ShowText(Text* text, std::string_view value);

}  // namespace trilane::UI
