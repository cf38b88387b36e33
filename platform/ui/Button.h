#pragma once
// A pressable control. A press and a release on the button (with no drag in between) invoke
// onClick once. Its label is the Text on its first child (the usual button layout); when the
// first child has none, the first Text found further down.
#include <string_view>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace trilane {

class Text;

class Button final : public Selectable {
    TRILANE_COMPONENT(Button)
public:
    UiEvent<> onClick;  // copied with the button (see UiEvent.h); wire it in code

    // The label Text, or null when the button has none. Inactive children count.
    Text* label() const;
    // Sets the label's text; a button without a label logs an error.
    void SetLabel(std::string_view text);

    // Pointer events from the EventSystem (Selectable.h).
    void OnPointerClick(Vector2 screenPos) override;
};

}  // namespace trilane
