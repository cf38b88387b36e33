#pragma once
// The layer table: names of the physics layers the game uses. A mask has bit n set for layer n.
#include <initializer_list>
#include <string_view>

namespace trilane {

class LayerMask {
public:
    static constexpr int k_Default = 0;
    static constexpr int k_UI = 5;
    static constexpr int k_Collectable = 8;  // coins
    static constexpr int k_Obstacle = 9;
    static constexpr int k_Powerup = 10;

    // Index of the named layer ("Default", "UI", "Collectable", "Obstacle", "Powerup"), or -1.
    static int NameToLayer(std::string_view name);
    // Name of a layer, or "" when the layer has none (or is outside 0..31).
    static std::string_view LayerToName(int layer);
    // Mask of the named layers; unknown names are logged and add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static constexpr int Bit(int layer) { return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0; }
};

}  // namespace trilane
