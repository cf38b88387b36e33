#include "platform/core/Screen.h"

#include <algorithm>
#include <string>

#include "platform/core/Debug.h"

namespace trilane {
namespace {
// The default window of the desktop build, so that code running before the backend speaks still
// sees a portrait phone-like screen.
int s_Width = Screen::k_DefaultWidth;
int s_Height = Screen::k_DefaultHeight;
}  // namespace

int Screen::width() { return s_Width; }
int Screen::height() { return s_Height; }

float Screen::gestureWidth() {
    return std::min(static_cast<float>(s_Width), static_cast<float>(s_Height) * k_PortraitAspect);
}

void Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1) {
        Debug::LogError("Screen::SetResolution: refusing a screen of " + std::to_string(width) + "x" +
                        std::to_string(height) + " pixels; keeping " + std::to_string(s_Width) + "x" +
                        std::to_string(s_Height));
        return;
    }
    s_Width = width;
    s_Height = height;
}

}  // namespace trilane
