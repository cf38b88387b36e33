/*
 * Looks layers up in a small fixed table, by name or by index, and builds masks from names.
 */
#include "platform/physics/LayerMask.h"

#include <string>

#include "platform/core/Debug.h"

namespace trilane {
namespace {

struct LayerName {
    int layer;
    std::string_view name;
};

constexpr LayerName k_Layers[] = {
    {LayerMask::k_Default, "Default"},   {LayerMask::k_UI, "UI"},           {LayerMask::k_Collectable, "Collectable"},
    {LayerMask::k_Obstacle, "Obstacle"}, {LayerMask::k_Powerup, "Powerup"},
};

}  // namespace

// The match is exact, including case.
int LayerMask::NameToLayer(std::string_view name) {
    for (const LayerName& l : k_Layers)
        if (l.name == name) return l.layer;
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    for (const LayerName& l : k_Layers)
        if (l.layer == layer) return l.name;
    return {};
}

// "UI" and "Obstacle" give bits 5 and 9, so 32 + 512 = 544. An empty list, or one with only
// unknown names, gives 0, which selects no layer.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0)
            Debug::LogError("LayerMask: no layer is named \"" + std::string(name) + "\"");
        else
            mask |= Bit(layer);
    }
    return mask;
}

}  // namespace trilane
