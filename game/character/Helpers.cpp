/*
 * Moves rendered objects to a layer and joins names for log text, keeping no state between calls.
 */
#include "game/character/Helpers.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace trilane {

void Helpers::SetRendererLayerRecursive(GameObject* root, int layer) {
    if (!root) return;
    std::vector<MeshRenderer*> renderers;
    root->GetComponentsInChildren(renderers, true);
    // Objects without a MeshRenderer keep their layer.
    for (MeshRenderer* r : renderers) r->gameObject()->SetLayer(layer);
}

std::string Helpers::JoinNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    // Tests the text, not the list, so a list of only empty names also gives "no packages".
    return text.empty() ? "no packages" : text;
}

}  // namespace trilane
