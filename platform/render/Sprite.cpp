/*
 * Describes a rectangle of a texture and converts it from pixels to texture coordinates. Create
 * covers the whole texture, and uvRect divides by the texture's current size on each call.
 */
#include "platform/render/Sprite.h"

namespace trilane {

void Sprite::Fields(FieldVisitor& v) {
    v("textureName", textureName);
    v("texture", texture);
    v("rect", rect);
    v("pivot", pivot);
    v("pixelsPerUnit", pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture> texture) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    if (texture) {
        s->textureName = texture->name;
        s->rect = Vector4(0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height));
    }
    // Moved last, because the name and size above are still read through this pointer.
    s->texture = std::move(texture);
    return s;
}

Vector4 Sprite::uvRect() const {
    if (!texture || texture->width <= 0 || texture->height <= 0) return Vector4(0.0f);
    const float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
    // In a 200x100 texture, the rectangle (50, 25, 100, 50) becomes (0.25, 0.25, 0.5, 0.5).
    return Vector4(rect.x / w, rect.y / h, rect.z / w, rect.w / h);
}

}  // namespace trilane
