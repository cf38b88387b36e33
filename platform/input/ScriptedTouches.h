#pragma once
// Touches from a script, for tests and the autoplay bot: gestures queue up frame by frame and
// play in the input stage of the following frames (see TouchScript for the timing of each).
// Positions are screen pixels, origin bottom-left. Cleared by Engine::Reset.
#include "platform/core/Math.h"

namespace trilane {

class ScriptedTouches {
public:
    // Began at from, Moved (frames times, reaching to), Ended at to, on successive frames.
    static bool Swipe(const Vector2& from, const Vector2& to, int frames = 1, int finger = 0);
    static bool Tap(const Vector2& position, int finger = 0);
    static bool Press(const Vector2& position, int finger = 0);
    static bool MoveTo(const Vector2& position, int finger = 0);
    static bool Release(int finger = 0);
    static bool Wait(int frames);
    // Frames still queued.
    static int pendingFrames();
    // Drops what is queued and lifts nothing: fingers already down stay down until released.
    static void Clear();
};

}  // namespace trilane
