#pragma once
// Base of the UI components that draw something (Image, Text). A graphic that is enabled, on an
// active object, with raycastTarget set, catches the pointer over its rectangle: whatever lies
// beneath it is not hit. Disabling the component hides it and lets the pointer through.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace trilane {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};  // tint, linear RGBA 0..1
    bool raycastTarget = true;            // catches the pointer

    void Fields(FieldVisitor& v) override;

    // The RectTransform beside this graphic; null when the object has none.
    RectTransform* rectTransform() const;
    // The root canvas the graphic lies in; null outside any canvas.
    Canvas* canvas() const;
};

}  // namespace trilane
