#pragma once
// A value between minValue and maxValue, set by code or by pressing and dragging along the
// slider's rectangle. A press on the handle grabs it where it was pressed, so the value does
// not jump before the drag moves it; a press elsewhere moves the value to the pointer. Every
// change of the value (clamped first) calls onValueChanged once; setting the value it already
// has calls nothing. Drags on a slider never scroll an enclosing scroll view. fillRect and
// handleRect, when set, follow the value; a handle that should be grabbable where it stands out
// past the slider's ends needs a graphic that catches the pointer.
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace trilane {

class Slider final : public Selectable {
    TRILANE_COMPONENT(Slider)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;      // values are rounded to integers
    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // placed at the value
    UiEvent<float> onValueChanged;  // the new value

    void Fields(FieldVisitor& v) override;
    // Values loaded from a scene are checked and clamped here, without notifying.
    void Awake() override;

    float minValue() const { return m_MinValue; }
    float maxValue() const { return m_MaxValue; }
    // Bounds; a lower bound above the upper one is logged and the two are swapped. The value is
    // clamped again (and notified when that changes it).
    void SetRange(float minValue, float maxValue);
    float value() const { return m_Value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as 0..1 between the bounds.
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(m_MinValue + (m_MaxValue - m_MinValue) * Mathf::Clamp01(t)); }

    // Pointer events from the EventSystem (Selectable.h).
    void OnPointerDown(Vector2 screenPos) override;
    void OnPointerDrag(Vector2 screenPos) override { SetFromPointer(screenPos); }
    bool takesDrag() const override { return true; }

private:
    float Clamped(float v) const;
    bool Set(float v, bool notify);
    void SetFromPointer(Vector2 screenPos);
    void UpdateVisuals();

    // Canvas units from the handle's centre to where it was grabbed; 0 for a press beside it.
    Vector2 m_GrabOffset{0.0f};
    float m_MinValue = 0.0f;
    float m_MaxValue = 1.0f;
    float m_Value = 0.0f;
};

}  // namespace trilane
