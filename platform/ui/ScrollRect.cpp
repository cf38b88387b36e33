/*
 * Moves the content rectangle under the view by drag, by glide or to a normalized position. Drags
 * and glide steps both go through Move, which drops disabled axes, shifts the content and then
 * pulls it back by ClampOffset. OnDrag gathers the applied movement in m_DragMoved; LateUpdate
 * turns that into a velocity while the drag lasts and plays the velocity out afterwards.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace trilane {
namespace {
// Below this speed (canvas units per second) gliding stops.
constexpr float k_StopSpeed = 1.0f;
}  // namespace

void ScrollRect::Fields(FieldVisitor& v) {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("movementType", movementType);
    v("inertia", inertia);
    v("decelerationRate", decelerationRate);
}

bool ScrollRect::isDragging() const { return EventSystem::dragging() == this; }

Rect ScrollRect::ViewRect() const {
    if (const RectTransform* v = viewport.get()) return v->worldRect();
    return RectTransform::FrameOf(*gameObject()).World();
}

// Content 300 wide in a view 100 wide hides 200; with its left edge 50 left of the view's, the
// result is 50 / 200 = 0.25. The result is not clamped, so content moved past an end reads below 0
// or above 1.
float ScrollRect::NormalizedOnAxis(const Rect& view, const Rect& c, int axis) const {
    const float hidden = c.size()[axis] - view.size()[axis];
    if (hidden <= 0.0f) return 0.0f;
    return (view.min()[axis] - c.min()[axis]) / hidden;
}

Vector2 ScrollRect::normalizedPosition() const {
    const RectTransform* c = content.get();
    if (!c) return Vector2(0.0f);
    const Rect view = ViewRect(), rect = c->worldRect();
    return {NormalizedOnAxis(view, rect, 0), NormalizedOnAxis(view, rect, 1)};
}

// Inverse of normalizedPosition: 0.25 with 200 hidden puts the content's minimum 50 below the
// view's. It bypasses Move, so the horizontal and vertical switches do not hold it back.
void ScrollRect::SetNormalizedPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const Rect view = ViewRect(), rect = c->worldRect();
    Vector2 offset(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = rect.size()[axis] - view.size()[axis];
        if (hidden <= 0.0f) continue;
        const float wantedMin = view.min()[axis] - Mathf::Clamp01(position[axis]) * hidden;
        offset[axis] = wantedMin - rect.min()[axis];
    }
    if (offset != Vector2(0.0f)) {
        c->Translate(offset);
        onValueChanged.Invoke(normalizedPosition());
    }
}

Vector2 ScrollRect::ClampOffset() const {
    const RectTransform* c = content.get();
    if (!c || movementType != MovementType::Clamped) return Vector2(0.0f);
    const Rect view = ViewRect(), rect = c->worldRect();
    Vector2 offset(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        const float vMin = view.min()[axis], vMax = view.max()[axis];
        const float cMin = rect.min()[axis], cMax = rect.max()[axis];
        // Tested before the edge cases, because smaller content cannot cover both edges and would
        // otherwise be aligned to whichever edge was checked first.
        if (cMax - cMin <= vMax - vMin)
            // Content smaller than the view rests at its start: left edge, or top edge for lists.
            offset[axis] = axis == 0 ? vMin - cMin : vMax - cMax;
        else if (cMin > vMin)
            offset[axis] = vMin - cMin;
        else if (cMax < vMax)
            offset[axis] = vMax - cMax;
    }
    return offset;
}

Vector2 ScrollRect::Move(Vector2 offset) {
    RectTransform* c = content.get();
    if (!c) return Vector2(0.0f);
    if (!horizontal) offset.x = 0;
    if (!vertical) offset.y = 0;
    const Vector2 before = c->position();
    c->Translate(offset);
    c->Translate(ClampOffset());
    // Measured from positions, so it is net of clamping: asking for 30 with 10 left before the end
    // returns 10.
    const Vector2 applied = c->position() - before;
    if (applied != Vector2(0.0f)) onValueChanged.Invoke(normalizedPosition());
    return applied;
}

void ScrollRect::OnBeginDrag() {
    m_Velocity = Vector2(0.0f);
    m_DragMoved = Vector2(0.0f);
    onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(Vector2 screenDelta) {
    const RectTransform* c = content.get();
    const Canvas* canvas = c ? c->canvas() : nullptr;
    if (!canvas) return;
    // Pixels become canvas units here: 20 pixels at a scale factor of 2 are 10 units. Summing what
    // was applied, not what was asked, keeps a pull against an end from building up speed.
    m_DragMoved += Move(screenDelta / canvas->scaleFactor());
}

void ScrollRect::OnEndDrag() {
    if (!inertia) m_Velocity = Vector2(0.0f);
    onEndDrag.Invoke();
}

void ScrollRect::LateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    // Also guards the division by dt below; movement gathered so far stays in m_DragMoved for the
    // next frame that has a duration.
    if (dt <= 0.0f) return;
    if (isDragging()) {
        // Smoothed so that one uneven frame at release does not fling the list.
        const Vector2 instant = m_DragMoved / dt;
        // A frame of 0.02 s moves the velocity a fifth of the way to the latest speed. Holding the
        // pointer still feeds in zeros, so the speed fades before release.
        m_Velocity = glm::mix(m_Velocity, instant, Mathf::Clamp01(dt * 10.0f));
        m_DragMoved = Vector2(0.0f);
        return;
    }
    if (!inertia || m_Velocity == Vector2(0.0f)) return;
    // Raising to dt makes the slowdown independent of frame rate: two steps of half a second
    // multiply to the same factor as one full second.
    m_Velocity *= std::pow(Mathf::Clamp01(decelerationRate), dt);
    for (int axis = 0; axis < 2; ++axis)
        if (std::abs(m_Velocity[axis]) < k_StopSpeed) m_Velocity[axis] = 0.0f;
    const Vector2 wanted = m_Velocity * dt;
    const Vector2 applied = Move(wanted);
    // Hitting an end stops the glide on that axis.
    for (int axis = 0; axis < 2; ++axis)
        if (std::abs(applied[axis] - wanted[axis]) > 1e-3f) m_Velocity[axis] = 0.0f;
}

}  // namespace trilane
