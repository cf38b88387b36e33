/*
 * Adds the picture's settings to the fields of Graphic and can size the rectangle to its sprite.
 */
#include "platform/ui/Image.h"

#include "platform/core/Debug.h"
#include "platform/ui/RectTransform.h"

namespace trilane {

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("sprite", sprite);
    v("type", type);
    v("fillAmount", fillAmount);
    v("preserveAspect", preserveAspect);
    v("cornerRadius", cornerRadius);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) {
        Debug::LogError("Image \"" + name() + "\": SetNativeSize needs a sprite and a RectTransform");
        return;
    }
    // Sizing goes through the RectTransform, axis by axis, so the current anchors are kept while
    // the size changes.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->size().x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->size().y);
}

}  // namespace trilane
