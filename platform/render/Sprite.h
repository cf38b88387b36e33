#pragma once
// A picture for the interface: a rectangle of a texture, named so that content can refer to the
// texture before it is loaded. Shared asset.
#include <memory>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Fields.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace trilane {

class Sprite final : public Asset {
public:
    std::string textureName;           // the texture the rectangle is cut from
    std::shared_ptr<Texture> texture;  // that texture once loaded; may be null
    Vector4 rect{0.0f};                // x, y, width, height in pixels, from the texture's top left
    Vector2 pivot{0.5f, 0.5f};         // normalised point of the rectangle that sits on the position
    float pixelsPerUnit = 100;         // texture pixels per world unit

    void Fields(FieldVisitor& v);

    // A sprite covering all of texture (which may be null: then the rectangle is empty).
    static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture> texture);
    Vector2 size() const { return Vector2(rect.z, rect.w); }  // pixels
    // The rectangle in 0..1 texture coordinates (top-left origin); all zero without a texture.
    Vector4 uvRect() const;
};

}  // namespace trilane
