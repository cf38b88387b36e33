#pragma once
// Procedural interface pictures for content sources: coloured shapes and block letters drawn
// into a square RGBA image, for the icons of themes, characters, accessories and power-ups.
//
//   {"type": "Sprite", "icon": {"size": 64, "background": [0, 0, 0, 0], "shapes": [
//       {"shape": "circle", "center": [0.5, 0.5], "radius": 0.45, "color": [1, 0.8, 0.2]},
//       {"shape": "ring", "center": [0.5, 0.5], "radius": 0.45, "inner": 0.35, "color": [...]},
//       {"shape": "rect", "min": [0.1, 0.1], "max": [0.9, 0.3], "color": [...]},
//       {"shape": "triangle", "points": [[0.5, 0.1], [0.9, 0.9], [0.1, 0.9]], "color": [...]},
//       {"shape": "text", "text": "X2", "center": [0.5, 0.5], "height": 0.4, "color": [...]}]}}
// With "round": true, whatever lies outside the inscribed circle is cut away.
// Coordinates are fractions of the picture, from the top left; colours RGB(A) 0..1. Shapes are
// drawn in order over each other, with 4x4 supersampled edges. Letters are a built-in 5x7 block
// font (A-Z, 0-9, + - ! ? .), so the pictures are the same on every machine.
// Output: width * height * 4 bytes, rows from the top (the Texture layout).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace trilane::pack {

class IconGenerator {
public:
    // False with error set on bad parameters.
    static bool Generate(const nlohmann::json& description, int& width, int& height, std::vector<uint8_t>& pixels,
                         std::string& error);

private:
    static bool Draw(const nlohmann::json& description, int& width, int& height, std::vector<uint8_t>& pixels,
                     std::string& error);
};

}  // namespace trilane::pack
