#pragma once
// The windowed backend's input source: it hands every SDL event to Feed between frames.
//   - SDL finger events are real touches;
//   - the left mouse button and drags with it are touch 0 (mouse events SDL makes up from
//     touches are skipped, so a finger never counts twice);
//   - the arrow keys and W A S D make a short synthetic swipe from the screen's centre (a
//     tenth of the screen width, over one frame) in their direction;
//   - Escape (and a phone's back button) is KeyCode::Escape for Input::GetKeyDown;
//   - a size change of the window sets Screen's size; losing focus cancels a mouse touch.
// A press that lands on an interactable part of the interface (see SetInterfaceHitTest) belongs
// to the interface: it, its moves and its release make no touch, so tapping a button never also
// swipes the runner. Keys make no swipes while the interface takes typed text.
// Main thread only.
#include "platform/core/Math.h"

union SDL_Event;

namespace trilane {

class InputEvents {
public:
    // Returns whether the event was an input event this source used.
    static bool Feed(const SDL_Event& event);

    // Whether a press at a screen position (pixels, origin bottom-left) is the interface's; and
    // whether the interface takes typed text now. Null (the default) claims nothing.
    using HitTest = bool (*)(Vector2 screenPos);
    using TakesText = bool (*)();
    static void SetInterfaceHitTest(HitTest hitTest, TakesText takesText);
    // Forgets which presses the interface holds (tests, a new window).
    static void Reset();

    // Length of a key swipe as a fraction of the screen width.
    static constexpr float k_KeySwipeFraction = 0.1f;
};

}  // namespace trilane
