#pragma once
// Reading colours out of a screenshot's RGBA rows, for the tests that judge a picture.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace trilane::test {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

inline Rgb At(const std::vector<uint8_t>& px, int width, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f};
}

// Sum of the channels' differences: 0 for the same colour, 3 for black against white.
inline float Distance(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

inline float Brightness(const Rgb& c) { return c.r + c.g + c.b; }

}  // namespace trilane::test
