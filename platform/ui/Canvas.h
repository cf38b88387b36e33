#pragma once
// The root of a UI screen. A root canvas (one with no canvas above it) lays its contents out in
// its frame: the whole screen on a portrait phone; on a screen wider than widestAspect (a
// desktop window, a tablet, a phone on its side) a centred portrait rectangle of full height,
// while the world fills the screen around it; and on a phone at least k_TallScreenAspect tall,
// the screen less a strip at the top (tallScreenTopInset), where such phones put the notch,
// the camera hole and the status bar. SDL 2 reports no safe area of its own, so the strip is a
// fixed margin. Contents are laid out in canvas units, which are screen pixels divided by
// scaleFactor(), so a screen designed at the reference resolution keeps its proportions on any
// phone and in any window. Drawing, hit testing and CanvasToScreen all place the frame alike.
// Screens are shown and hidden by activating the canvas object (or enabling the component);
// hit testing sees only active, enabled root canvases, the higher sortingOrder on top and, on
// equal orders, the one enabled later. A canvas inside another canvas is laid out and hit like
// any other child of the outer one.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Screen.h"
#include "platform/ui/UiTypes.h"

namespace trilane {

// The portrait screen every interface is designed for, in canvas units: its width is every
// screen's canvas width (the height follows the screen's shape), and what a banner spans.
inline constexpr float k_CanvasWidth = 1080.0f;
inline constexpr float k_CanvasHeight = 1920.0f;

class Canvas final : public Component {
    TRILANE_COMPONENT(Canvas)
public:
    int sortingOrder = 0;                                        // higher draws and hits on top
    Vector2 referenceResolution{k_CanvasWidth, k_CanvasHeight};  // pixels the screens are designed for
    // Which screen side the scale follows, on a log scale: 0 width, 1 height, 0.5 both halfway.
    float matchWidthOrHeight = 0.0f;
    // Width / height of the widest frame; a wider screen gets a centred frame of this shape.
    float widestAspect = Screen::k_PortraitAspect;
    // Canvas units kept clear at the top of a screen whose frame is at least k_TallScreenAspect
    // (height / width) tall; 0 keeps nothing clear.
    float tallScreenTopInset = 100.0f;
    // 9:19 and taller: the shapes of phones with a notch or a camera hole in the display.
    static constexpr float k_TallScreenAspect = 19.0f / 9.0f;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Screen pixels per canvas unit, from the frame's size on the current Screen (scale with
    // screen size).
    float scaleFactor() const;
    // The frame in screen pixels (origin lower-left, y up), the top strip of a tall screen left
    // out. Canvas space has its origin at the frame's lower-left corner.
    Rect pixelRect() const;
    // The frame in canvas units: its pixel size divided by scaleFactor().
    Vector2 size() const;
    // The whole screen in canvas space: wider than size() beside a centred frame, and taller by
    // the strip at the top of a tall screen.
    Rect screenRect() const;
    // Screen pixels (origin lower-left, y up) to canvas units and back.
    Vector2 ScreenToCanvas(Vector2 screenPixels) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;
    // No canvas above this one.
    bool isRootCanvas() const;

    // The active, enabled root canvases ordered bottom to top. Sorted in place on each call
    // (a few canvases; no allocation); pointers are valid until objects change.
    static const std::vector<Canvas*>& SortedRootCanvases();

private:
    struct Layout;
    Layout ComputeLayout() const;

    uint64_t m_EnableOrder = 0;
};

}  // namespace trilane
