#pragma once
// The windowed backend's input source: it hands every SDL event to Feed between frames.
//   - SDL finger events are real touches;
//   - the left mouse button and drags with it are touch 0 (mouse events SDL makes up from
//     touches are skipped, so a finger never counts twice);
//   - the arrow keys and W A S D make a short synthetic swipe from the screen's centre (a
//     tenth of the screen width, over one frame) in their direction;
//   - Escape (and a phone's back button) is KeyCode::Escape for Input::GetKeyDown;
//   - a size change of the window sets Screen's size; losing focus cancels a mouse touch.
// Main thread only.
union SDL_Event;

namespace trilane {

class InputEvents {
public:
    // Returns whether the event was an input event this source used.
    static bool Feed(const SDL_Event& event);

    // Length of a key swipe as a fraction of the screen width.
    static constexpr float kKeySwipeFraction = 0.1f;
};

}  // namespace trilane
