#include "scenes/Widgets.h"

#include "platform/ui/UI.h"

namespace trilane {

Text* Label(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size, int fontSize,
            TextAnchor alignment) {
    GameObject* object = UI::CreateObject(name, parent);
    UI::Pin(object, anchor, position, size);
    auto* text = object->AddComponent<Text>();
    text->fontSize = fontSize;
    text->alignment = alignment;
    text->color = Color(1.0f);
    text->raycastTarget = false;
    return text;
}

}  // namespace trilane
