#pragma once
// Routes the pointer (touch 0, or the mouse) and typed text to the UI. The touch layer calls
// PointerDown / PointerMove / PointerUp with screen positions in pixels, origin at the lower-left
// corner, y up; the platform's text input calls TextInput / Backspace / Submit.
//
// Hit testing looks at the active, enabled root canvases from the top (highest sortingOrder,
// then the latest enabled) and within a canvas from the last child down to the parent, so later
// siblings lie on top. The first graphic that is enabled, is a raycastTarget, is not under a
// CanvasGroup that stops blocking, is not clipped by a RectMask2D, and contains the point is the
// hit; nothing beneath it is. The control of the hit is the nearest enabled Selectable on it or
// above it.
//
// A click goes to that control when it is interactable at the press, the pointer is released
// over it, and no drag began in between. Drags go to the nearest slider or enabled ScrollRect
// above the hit. One pointer at a time. State is held through Refs, so objects destroyed
// mid-press (or by Engine::Reset) are simply dropped. Main thread only; no allocation except
// what listeners do.
#include <string_view>

#include "platform/core/Math.h"

namespace trilane {

class Graphic;
class InputField;
class ScrollRect;
class Selectable;

class EventSystem {
public:
    static void PointerDown(Vector2 screenPos);
    static void PointerMove(Vector2 screenPos);
    static void PointerUp(Vector2 screenPos);
    // Press and release at one place (tests, bots, accessibility).
    static void Click(Vector2 screenPos);

    // Typed text for the focused input field.
    static void TextInput(std::string_view utf8);
    static void Backspace();
    static void Submit();

    // True when the pointer at screenPos would reach a control that takes input (an interactable
    // button, slider or input field, or a scroll view), so the game need not read the touch as a
    // swipe.
    static bool IsPointerOverInteractable(Vector2 screenPos);
    // The topmost graphic catching the pointer at screenPos, or null.
    static Graphic* Raycast(Vector2 screenPos);

    static bool isPointerDown();
    // The control being pressed (it will click if released over it), or null.
    static Selectable* pressed();
    // The scroll view being dragged, or null.
    static ScrollRect* dragging();
    // The input field receiving text, or null.
    static InputField* focused();
    // Moves the focus; the field that loses it gets onEndEdit.
    static void SetFocused(InputField* field);

    // Pixels the pointer must travel before a press becomes a drag. Default 10.
    static int pixelDragThreshold();
    static void SetPixelDragThreshold(int pixels);

    // Forgets the press, drag and focus without calling anything.
    static void Reset();

private:
    static void MovePointer(Vector2 screenPos);
};

}  // namespace trilane
