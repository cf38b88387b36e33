/*
 * Builds UI objects and sets up their rectangles. CreateObject makes the object and its
 * RectTransform, and CreateCanvas adds a Canvas on top of that; Stretch, CoverScreen and Pin then
 * write anchors, pivot-related offsets and sizes into such a rectangle. The lookup, show and text
 * helpers accept null, so callers can pass optional parts of a screen unchecked.
 */
#include "platform/ui/UI.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"

namespace trilane::UI {

RectTransform* RectOf(const GameObject* object) { return object ? object->GetComponent<RectTransform>() : nullptr; }

RectTransform* RectOf(const Component* component) { return component ? RectOf(component->gameObject()) : nullptr; }

GameObject* CreateObject(std::string name, Transform* parent) {
    // One batch, so that the object's components wake together with their rectangle in place.
    LifecycleBatch batch;
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->AddComponent<RectTransform>();
    return go;
}

GameObject* CreateTemplateChild(GameObject& parentTemplate, std::string name) {
    GameObject* go = parentTemplate.CreateTemplateChild(std::move(name));
    go->AddComponent<RectTransform>();
    return go;
}

Canvas* CreateCanvas(std::string name, int sortingOrder) {
    // Opened before CreateObject, whose own batch nests inside this one, so the Canvas and its
    // sortingOrder are set in the same batch as the rectangle.
    LifecycleBatch batch;
    GameObject* go = CreateObject(std::move(name));
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

// Reads the pivot, so set that first. With left 10, right 30 and pivot 0.5 in a parent 200 wide,
// sizeDelta.x is -40 (width 160) and the position is -10: the rectangle spans 10 to 170.
void Stretch(RectTransform& rect, float left, float bottom, float right, float top) {
    rect.anchorMin = Vector2(0.0f, 0.0f);
    rect.anchorMax = Vector2(1.0f, 1.0f);
    rect.sizeDelta = Vector2(-(left + right), -(bottom + top));
    // With stretched anchors the pivot point sits at pivot-weighted insets from both edges.
    rect.anchoredPosition = Vector2(left * (1.0f - rect.pivot.x) - right * rect.pivot.x,
                                    bottom * (1.0f - rect.pivot.y) - top * rect.pivot.y);
}

void CoverScreen(RectTransform& rect) {
    Stretch(rect);
    rect.coversScreen = true;
}

// Needs an object that already has a RectTransform. With anchor (1, 1) and position (-10, -10) the
// top right corner lies 10 units inside the parent's.
RectTransform* Pin(GameObject* object, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform* rect = RectOf(object);
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

void SetShown(const Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void ShowText(Text* text, std::string_view value) {
    if (text && text->text != value) text->text.assign(value.data(), value.size());
}

}  // namespace trilane::UI
