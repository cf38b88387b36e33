#pragma once
// An image in memory: width x height pixels of 8-bit RGBA, rows from the top. Shared asset; the
// GL renderer uploads it on first use. Decoding image files is the content loader's job.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"

namespace trilane {

class Texture final : public Asset {
public:
    int width = 0;                // pixels
    int height = 0;               // pixels
    std::vector<uint8_t> pixels;  // width * height * 4 bytes, or empty (not yet loaded)
    bool filterPoint = false;     // nearest-pixel sampling, for pixel art

    // A texture of one colour. A non-positive size is logged and gives a 1x1 texture.
    static std::shared_ptr<Texture> Create(std::string name, int width, int height, const Color& fill);
    // True when pixels holds exactly width * height * 4 bytes of a positive size.
    bool isValid() const;
    // The pixel at (x, y) from the top left; transparent black outside the image or when invalid.
    Color GetPixel(int x, int y) const;
};

}  // namespace trilane
