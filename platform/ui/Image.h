#pragma once
// A picture in a rectangle: icons, hearts, panels. Hide one by disabling the component (the
// run's hearts) or its object.
#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace trilane {

class Image final : public Graphic {
    TRILANE_COMPONENT(Image)
public:
    enum class Type { Simple, Sliced, Tiled, Filled };

    std::shared_ptr<Sprite> sprite;  // shared asset; null draws a plain rectangle in `color`
    Type type = Type::Simple;
    float fillAmount = 1.0f;      // Filled images: shown fraction, clamped to 0..1 when read
    bool preserveAspect = false;  // draw the sprite at its aspect ratio inside the rectangle
    // Rounds the corners of a plain rectangle (no sprite), in canvas units; capped at half the
    // shorter side, so a large radius gives a pill. Sprites draw square: their pictures carry
    // their own shape.
    float cornerRadius = 0.0f;

    void Fields(FieldVisitor& v) override;

    // fillAmount clamped to 0..1 (what the renderer draws).
    float fill() const { return Mathf::Clamp01(fillAmount); }
    // Sizes the rectangle to the sprite's pixels (one canvas unit per pixel). Without a sprite
    // it logs an error and leaves the rectangle as it is.
    void SetNativeSize();
};

}  // namespace trilane
