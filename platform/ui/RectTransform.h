#pragma once
// The rectangle of a UI object, laid out against its parent's rectangle. The core Transform of
// the object stays beside it: UI ignores the Transform's position and rotation, and its
// localScale x and y scale the rectangle (and its children) about the pivot, which is how the
// run's countdown text grows. Objects in a canvas without a RectTransform take their parent's
// rectangle. UI::RectOf(gameObject) finds the component.
//
// Units: canvas units (Canvas.h). Canvas space has its origin at the lower-left corner of the
// canvas's frame, x right, y up. The fields are plain data read on every query; nothing is
// cached, so a query costs a walk up the hierarchy (its depth) and allocates nothing.
#include "platform/core/Component.h"
#include "platform/ui/UiTypes.h"

namespace trilane {

class Canvas;

class RectTransform final : public Component {
    TRILANE_COMPONENT(RectTransform)
public:
    enum class Axis { Horizontal, Vertical };

    // Anchors: fractions of the parent's rectangle (0,0 lower-left, 1,1 upper-right). Equal
    // anchors pin a point; different anchors stretch between two points.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // The point of this rectangle (fraction of its size) that anchoredPosition places.
    Vector2 pivot{0.5f, 0.5f};
    // Offset of the pivot from the anchor reference point (the pivot-weighted point between
    // the anchors), in the parent's units.
    Vector2 anchoredPosition{0.0f, 0.0f};
    // Size minus the distance between the anchors: the full size when the anchors meet.
    Vector2 sizeDelta{100.0f, 100.0f};
    // Drawn and hit over the whole screen instead of its own rectangle, past the canvas's frame
    // (the sides of a wide window, the strip at the top of a tall phone): for the shade behind a
    // popup or a screen's backdrop. Its children are still laid out in its own rectangle.
    bool coversScreen = false;

    void Fields(FieldVisitor& v) override;

    // Own rectangle relative to the pivot, before scale (x, y negative for a centred pivot).
    Rect rect() const;
    // Rectangle in canvas space, after the scales of this object and its ancestors: where it is
    // drawn and hit (the whole screen when it coversScreen).
    Rect worldRect() const;
    // The pivot in canvas space.
    Vector2 position() const;
    // Moves anchoredPosition so that the pivot lands on a canvas-space point.
    void SetPosition(Vector2 canvasPoint);
    // Moves by a canvas-space offset.
    void Translate(Vector2 canvasOffset) { SetPosition(position() + canvasOffset); }
    // Changes sizeDelta so that the rectangle gets this size along one axis, anchors unchanged.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // The outermost canvas above (or on) this object; null outside any canvas.
    Canvas* canvas() const;

    // Where a rectangle sits in canvas space: canvas = pivot + scale * local point.
    struct Frame {
        Vector2 pivot{0.0f};
        Vector2 scale{1.0f};
        Rect local;   // relative to the pivot, unscaled
        Rect screen;  // the whole screen in canvas space
        bool coversScreen = false;
        // Where the object is drawn and hit, in canvas space.
        Rect World() const;
        Vector2 ToCanvas(Vector2 localPoint) const { return pivot + scale * localPoint; }
    };
    // Frame of any object: a root canvas fills its frame (Canvas.h); an object without a
    // RectTransform shares its parent's frame; an object outside any canvas has an empty frame at
    // the origin.
    static Frame FrameOf(const GameObject& object);
    // Frame of a child from its parent's frame (top-down walks such as hit testing use this).
    static Frame ChildFrame(const Frame& parent, const GameObject& child);
};

}  // namespace trilane
