#pragma once
// The size of the screen (the window's drawable area, or the phone's display) in pixels. The
// backend sets it at start-up and whenever the window is resized; headless runs and tests set
// it themselves. Canvases scale their contents from it. Main thread only.
namespace trilane {

class Screen {
public:
    static int width();   // pixels; kDefaultWidth until a backend sets it
    static int height();  // pixels; kDefaultHeight until a backend sets it
    // Sizes below 1 pixel are refused with a logged error and the old size stays.
    static void SetResolution(int width, int height);

    // The desktop window's default, a portrait phone shape.
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
};

}  // namespace trilane
