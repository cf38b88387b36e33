/*
 * Turns pointer positions into a value, and the value into anchors for the fill and the handle. A
 * press or drag runs through SetFromPointer and SetNormalizedValue into Set, which clamps, stores,
 * updates the visuals and then notifies. Awake stores the loaded value itself, so no listener is
 * called.
 */
#include "platform/ui/Slider.h"

#include <cmath>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace trilane {

void Slider::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("direction", direction);
    v("minValue", m_MinValue);
    v("maxValue", m_MaxValue);
    v("wholeNumbers", wholeNumbers);
    v("value", m_Value);
    v("fillRect", fillRect);
    v("handleRect", handleRect);
}

void Slider::Awake() {
    if (m_MinValue > m_MaxValue) {
        Debug::LogError("Slider \"" + name() + "\": minimum " + std::to_string(m_MinValue) + " is above maximum " +
                        std::to_string(m_MaxValue) + "; swapping them");
        // Has to precede Clamped, which relies on the minimum not being above the maximum.
        std::swap(m_MinValue, m_MaxValue);
    }
    m_Value = Clamped(m_Value);
    UpdateVisuals();
}

void Slider::SetRange(float minValue, float maxValue) {
    if (minValue > maxValue) {
        Debug::LogError("Slider \"" + name() + "\": minimum " + std::to_string(minValue) + " is above maximum " +
                        std::to_string(maxValue) + "; swapping them");
        std::swap(minValue, maxValue);
    }
    m_MinValue = minValue;
    m_MaxValue = maxValue;
    Set(m_Value, true);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::normalizedValue() const {
    // Equal bounds read 0 instead of dividing by zero.
    return m_MaxValue > m_MinValue ? (m_Value - m_MinValue) / (m_MaxValue - m_MinValue) : 0.0f;
}

float Slider::Clamped(float v) const {
    // NaN and both infinities become the minimum, even positive infinity.
    if (!std::isfinite(v)) v = m_MinValue;
    v = Mathf::Clamp(v, m_MinValue, m_MaxValue);
    return wholeNumbers ? std::round(v) : v;
}

bool Slider::Set(float v, bool notify) {
    const float clamped = Clamped(v);
    // Compared after clamping and rounding: setting 12 on a slider already at its maximum of 10
    // ends here without notifying.
    if (clamped == m_Value) return false;
    m_Value = clamped;
    UpdateVisuals();
    // Runs last, so a listener that reads the slider finds the new value and the moved visuals.
    if (notify) onValueChanged.Invoke(m_Value);
    return true;
}

void Slider::OnPointerDown(Vector2 screenPos) {
    m_GrabOffset = Vector2(0.0f);
    const RectTransform* rt = GetComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (const RectTransform* handle = handleRect.get(); handle && canvas) {
        const Vector2 p = canvas->ScreenToCanvas(screenPos);
        const Rect h = handle->worldRect();
        // Grabbing the handle 5 units right of its centre stores 5; SetFromPointer subtracts it,
        // so the value follows the handle's centre and not the pointer.
        if (h.Contains(p)) m_GrabOffset = p - h.center();
    }
    SetFromPointer(screenPos);
}

void Slider::SetFromPointer(Vector2 screenPos) {
    const RectTransform* rt = GetComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return;
    const Rect r = rt->worldRect();
    const Vector2 p = canvas->ScreenToCanvas(screenPos) - m_GrabOffset;
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    // In a rectangle 200 wide, a point 50 from the left gives 0.25, or 0.75 when the direction is
    // RightToLeft. Points past the ends fall outside 0..1 and are clamped by SetNormalizedValue.
    float t = vertical ? (r.height > 0 ? (p.y - r.y) / r.height : 0) : (r.width > 0 ? (p.x - r.x) / r.width : 0);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo(0.0f), hi(1.0f);
        if (reversed)
            lo[axis] = 1.0f - t;
        else
            hi[axis] = t;
        // At 0.25 the fill spans 0..0.25 along the axis, or 0.75..1 when reversed. Only anchors
        // are written, so the fill's sizeDelta and anchoredPosition still apply on top.
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo(0.0f), hi(1.0f);
        // Both anchors meet at the value along the axis, which pins the handle there, while across
        // it they stay at 0 and 1.
        lo[axis] = hi[axis] = reversed ? 1.0f - t : t;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

}  // namespace trilane
