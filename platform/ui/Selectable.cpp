/*
 * Derives a control's state and tint on demand from its flags, the canvas groups and the
 * EventSystem's pressed control, storing none of it.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace trilane {

void Selectable::Fields(FieldVisitor& v) {
    v("interactable", interactable);
    v("targetGraphic", targetGraphic);
    v("normalColor", normalColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*gameObject());
}

bool Selectable::isPressed() const { return EventSystem::pressed() == this; }

Color Selectable::CurrentTint() const {
    // Checked before the press, so a control disabled while held shows disabledColor.
    if (!IsInteractable()) return disabledColor;
    return isPressed() ? pressedColor : normalColor;
}

}  // namespace trilane
