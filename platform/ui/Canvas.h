#pragma once
// The root of a UI screen. A root canvas (one with no canvas above it) covers the whole screen;
// its contents are laid out in canvas units, which are screen pixels divided by scaleFactor(),
// so a screen designed at the reference resolution keeps its proportions on any phone.
// Screens are shown and hidden by activating the canvas object (or enabling the component);
// hit testing sees only active, enabled root canvases, the higher sortingOrder on top and, on
// equal orders, the one enabled later. A canvas inside another canvas is laid out and hit like
// any other child of the outer one.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace trilane {

class Canvas final : public Component {
    TRILANE_COMPONENT(Canvas)
public:
    int sortingOrder = 0;                      // higher draws and hits on top
    Vector2 referenceResolution{1080, 1920};   // pixels the screens are designed for (portrait)
    // Which screen side the scale follows, on a log scale: 0 width, 1 height, 0.5 both halfway.
    float matchWidthOrHeight = 0.0f;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Screen pixels per canvas unit, from the current Screen size (scale with screen size).
    float scaleFactor() const;
    // The canvas in canvas units: the screen size divided by scaleFactor().
    Vector2 size() const;
    // Screen pixels (origin lower-left, y up) to canvas units and back.
    Vector2 ScreenToCanvas(Vector2 screenPixels) const { return screenPixels / scaleFactor(); }
    Vector2 CanvasToScreen(Vector2 canvasPoint) const { return canvasPoint * scaleFactor(); }
    // No canvas above this one.
    bool isRootCanvas() const;

    // The active, enabled root canvases ordered bottom to top. Sorted in place on each call
    // (a few canvases; no allocation); pointers are valid until objects change.
    static const std::vector<Canvas*>& SortedRootCanvases();

private:
    uint64_t m_EnableOrder = 0;
};

}  // namespace trilane
