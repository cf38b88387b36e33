/*
 * Builds single-colour images and reads pixels back from a tightly packed RGBA byte array. Create
 * leaves a texture that passes isValid, and GetPixel repeats that check because the fields are
 * public and can change afterwards.
 */
#include "platform/render/Texture.h"

#include "platform/core/Debug.h"

namespace trilane {
namespace {

// Adding 0.5 rounds to the nearest byte instead of cutting off: 0.5 gives 128. Clamping first
// keeps the cast within 0..255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

}  // namespace

std::shared_ptr<Texture> Texture::Create(std::string name, int width, int height, const Color& fill) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    if (width <= 0 || height <= 0) {
        Debug::LogError("Texture \"" + t->name + "\" cannot be " + std::to_string(width) + "x" +
                        std::to_string(height) + " pixels; making it 1x1");
        width = height = 1;
    }
    t->width = width;
    t->height = height;
    // Widened before multiplying, since the product of two large int sizes could overflow.
    t->pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < t->pixels.size(); ++i) t->pixels[i] = rgba[i % 4];
    return t;
}

bool Texture::isValid() const {
    return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

Color Texture::GetPixel(int x, int y) const {
    if (!isValid() || x < 0 || y < 0 || x >= width || y >= height) return Color(0.0f);
    // Four bytes per pixel, row by row: in an image 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4
    // = 36.
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

}  // namespace trilane
