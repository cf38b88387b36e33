#pragma once
// Base of the controls that take the pointer (Button, Slider, InputField). A control takes
// input when it is interactable, enabled, on an active object, and no CanvasGroup above it says
// otherwise. A non-interactable control still catches the pointer with its graphics, so a
// greyed-out button never passes a press to whatever lies beneath it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace trilane {

class Graphic;

class Selectable : public Component {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // tinted by the state colours when drawn
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void Fields(FieldVisitor& v) override;

    bool IsInteractable() const;
    // The pointer went down on this control and has not been released or dragged away.
    bool isPressed() const;
    // Colour the renderer multiplies into targetGraphic for the current state.
    Color CurrentTint() const;

    // Pointer events, sent by the EventSystem. Screen positions in pixels, origin lower-left.
    virtual void OnPointerDown(Vector2 /*screenPos*/) {}
    virtual void OnPointerDrag(Vector2 /*screenPos*/) {}
    virtual void OnPointerUp(Vector2 /*screenPos*/) {}
    // Released over the same control it was pressed on, while interactable.
    virtual void OnPointerClick(Vector2 /*screenPos*/) {}
    // Drags go to this control (a slider) instead of an enclosing scroll view.
    virtual bool takesDrag() const { return false; }
};

}  // namespace trilane
