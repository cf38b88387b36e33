#pragma once
// Small scene helpers shared by the screens and loaders.
#include <string>
#include <vector>

namespace trilane {

class GameObject;

class Helpers {
public:
    // Puts the object of every renderer under root (root included, inactive objects too) on
    // layer (0..31); the loadout draws its character preview on its own layer this way.
    static void SetRendererLayerRecursive(GameObject* root, int layer);
    // "a, b, c" for log lines; "no packages" for an empty list.
    static std::string JoinNames(const std::vector<std::string>& names);
};

}  // namespace trilane
