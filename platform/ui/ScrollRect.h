#pragma once
// A scroll view: dragging inside it moves `content` within `viewport` along the enabled axes.
// A drag begins once the pointer has moved EventSystem::pixelDragThreshold pixels from where it
// went down; a press on a button inside the view that turns into a drag does not click it.
// After the drag the content glides on (inertia) and slows by decelerationRate per second.
// Clamped movement keeps the content covering the viewport; Unrestricted lets it go anywhere
// (a looping carousel moves its strip itself).
// Per frame (LateUpdate): only while gliding or dragging, no allocation.
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace trilane {

class EventSystem;

class ScrollRect final : public Component {
    TRILANE_COMPONENT(ScrollRect)
public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;   // the moving rectangle, usually a child of viewport
    Ref<RectTransform> viewport;  // the visible area; null means this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed left after one second
    UiEvent<> onBeginDrag;
    UiEvent<> onEndDrag;
    UiEvent<Vector2> onValueChanged;  // normalizedPosition after the content moved

    void Fields(FieldVisitor& v) override;
    void LateUpdate() override;
    void OnDisable() override { m_Velocity = Vector2(0.0f); }

    // 0..1 per axis: x 0 shows the content's left edge, y 0 its bottom edge. An axis on which the
    // content is no larger than the viewport reads 0.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    // Canvas units per second of the gliding content.
    Vector2 velocity() const { return m_Velocity; }
    void StopMovement() { m_Velocity = Vector2(0.0f); }
    bool isDragging() const;

    // Drag events, sent by the EventSystem. delta in screen pixels.
    void OnBeginDrag();
    void OnDrag(Vector2 screenDelta);
    void OnEndDrag();

private:
    Rect ViewRect() const;
    // Moves the content by a canvas-space offset on the enabled axes, then clamps. Returns the
    // offset actually applied.
    Vector2 Move(Vector2 canvasOffset);
    // Offset that brings the content back inside the clamped range.
    Vector2 ClampOffset() const;
    float NormalizedOnAxis(const Rect& view, const Rect& contentRect, int axis) const;

    Vector2 m_Velocity{0.0f};
    Vector2 m_DragMoved{0.0f};  // canvas units moved by drags since the last LateUpdate
};

}  // namespace trilane
