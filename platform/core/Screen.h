#pragma once
// The size of the screen (the window's drawable area, or the phone's display) in pixels. The
// backend sets it at start-up and whenever the window is resized; headless runs and tests set
// it themselves. Canvases scale their contents from it. Main thread only.
namespace trilane {

class Screen {
public:
    static int width();   // pixels; k_DefaultWidth until a backend sets it
    static int height();  // pixels; k_DefaultHeight until a backend sets it
    // Pixels that swipes are measured against: the width on a portrait screen, and on one wider
    // than k_PortraitAspect the width of a portrait frame of its height, so that a swipe takes
    // the same drag, relative to the interface, whatever the window's shape.
    static float gestureWidth();
    // Sizes below 1 pixel are refused with a logged error and the old size stays.
    static void SetResolution(int width, int height);

    // The desktop window's default, a portrait phone shape.
    static constexpr int k_DefaultWidth = 540;
    static constexpr int k_DefaultHeight = 960;
    // Width / height of the phone shape the game is designed for.
    static constexpr float k_PortraitAspect = 9.0f / 16.0f;
};

}  // namespace trilane
