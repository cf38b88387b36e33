#pragma once
// One finger on the screen, as the game reads it through Input::GetTouch.
#include "platform/core/Math.h"

namespace trilane {

enum class TouchPhase {
    Began,       // first frame of the touch
    Moved,       // down, and moved since the previous frame
    Stationary,  // down, not moved since the previous frame
    Ended,       // lifted; the last frame of the touch
    Canceled,    // taken away by the system (focus lost); the last frame of the touch
};

struct Touch {
    int fingerId = -1;            // lowest number not in use when the touch began; stable while it lasts
    Vector2 position{0.0f};       // screen pixels, origin at the bottom-left corner, y up
    Vector2 deltaPosition{0.0f};  // pixels moved since the touch's previous frame; 0 when it began
    TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace trilane
