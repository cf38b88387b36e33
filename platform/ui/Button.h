#pragma once
// A pressable control. A press and a release on the button (with no drag in between) invoke
// onClick once. Its label is the Text on its first child (the usual button layout); when the
// first child has none, the first Text found further down.
//
// Every click of every button plays the one press sound (SetPressSound), so no screen has to
// remember it and no button is silent.
#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace trilane {

class AudioSource;
class Text;

class Button final : public Selectable {
    TRILANE_COMPONENT(Button)
public:
    UiEvent<> onClick;  // copied with the button (see UiEvent.h); wire it in code

    // The label Text, or null when the button has none. Inactive children count.
    Text* label() const;
    // Sets the label's text; a button without a label logs an error.
    void SetLabel(std::string_view text);

    // Pointer events from the EventSystem (Selectable.h). A click plays the press sound, then
    // invokes onClick.
    void OnPointerClick(Vector2 screenPos) override;

    // The press sound of all buttons: clip played once on source at each click. A source that
    // is gone (its scene unloaded) or a null clip leaves the clicks silent.
    static void SetPressSound(AudioSource* source, std::shared_ptr<AudioClip> clip);
    // The source of the press sound, while it exists (null otherwise).
    static AudioSource* pressSource();
};

}  // namespace trilane
