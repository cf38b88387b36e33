#include "platform/ui/Button.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace trilane {

Text* Button::label() const {
    const GameObject* go = gameObject();
    if (!go || go->childCount() == 0) return nullptr;
    if (Text* t = go->child(0)->GetComponent<Text>()) return t;
    for (size_t i = 0; i < go->childCount(); ++i)
        if (Text* t = go->child(i)->GetComponentInChildren<Text>(true)) return t;
    return nullptr;
}

void Button::SetLabel(std::string_view text) {
    Text* t = label();
    if (!t) {
        Debug::LogError("Button \"" + name() + "\" has no label Text to show \"" + std::string(text) + "\"");
        return;
    }
    t->text = text;
}

void Button::OnPointerClick(Vector2) { onClick.Invoke(); }

}  // namespace trilane
