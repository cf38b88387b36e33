/*
 * Finds a button's label on demand and answers a click with one press sound, then the button's own
 * listeners. The sound's source and clip are file-level state, so setting them once serves every
 * button.
 */
#include "platform/ui/Button.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace trilane {
namespace {

Ref<AudioSource> s_PressSource;
std::shared_ptr<AudioClip> s_PressClip;

}  // namespace

Text* Button::label() const {
    const GameObject* go = gameObject();
    if (!go || go->childCount() == 0) return nullptr;
    // A Text on the first child itself wins; failing that, each child is searched in depth,
    // starting again at child 0.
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

void Button::OnPointerClick(Vector2) {
    AudioSource::PlayOnce(s_PressSource.get(), s_PressClip);
    onClick.Invoke();
}

void Button::SetPressSound(AudioSource* source, std::shared_ptr<AudioClip> clip) {
    s_PressSource = source;
    s_PressClip = std::move(clip);
}

AudioSource* Button::pressSource() { return s_PressSource.get(); }

}  // namespace trilane
