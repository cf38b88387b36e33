#pragma once
// The touch-input library as the game reads it: how many fingers are down and where. Touches
// are fed by the sources (ScriptedTouches, InputEvents) and settle in the input stage at the
// start of each frame, so every reader in a frame sees the same touches. Positions are screen
// pixels with the origin at the bottom-left corner and y up (see Screen for the size).
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace trilane {

class Input {
public:
    // Touches this frame; 0 while the input rig is disabled (see InputRig).
    static int touchCount();
    // Touch index (0 .. touchCount() - 1) in the order the fingers went down. An index out of
    // range is logged and gives a Canceled touch with fingerId -1.
    static Touch GetTouch(int index);

    // True during the one frame after the key went down (pressed between the previous frame and
    // this one); like touches, settled in the input stage. Not gated by the input rig: a pause
    // key must work while a panel covers the game.
    static bool GetKeyDown(KeyCode key);
    // Presses a key for the next frame, as the platform's key events do (tests, bots).
    static void SimulateKeyDown(KeyCode key);

    // Whether players of this build steer with keys as well as touches: true on desktop builds,
    // where the arrow keys and W A S D make swipes (see InputEvents); false on the phone build
    // (Android), which is played by touch. A build setting, not a look at the devices
    // plugged in, so a text that names keys says the same on every run of a build.
    static bool keysMakeSwipes();
};

}  // namespace trilane
