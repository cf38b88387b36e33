#pragma once
// Draws its object's MeshFilter mesh with its materials (one per submesh; the first is the main
// one). Renderers see it while it is active and enabled. Scene field: sharedMaterials.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ActiveList.h"
#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace trilane {

class MeshFilter;

class MeshRenderer final : public Component {
    TRILANE_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    // Shares the source's materials; a private material of the source is shared too until the
    // copy asks for its own with material().
    MeshRenderer(const MeshRenderer& other);
    ~MeshRenderer() override;

    std::vector<std::shared_ptr<Material>> sharedMaterials;

    void Fields(FieldVisitor& v) override { v("sharedMaterials", sharedMaterials); }
    void OnEnable() override;
    void OnDisable() override;

    // The first material, shared with whoever else uses it; null when there is none.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its first material, made on the first call (later calls return
    // the same copy), so changes here touch no other renderer. Without any material, a default
    // "Lit" one is made (and logged).
    Material* material();

    // World-space box around the drawn mesh; empty at the object's position without a mesh.
    Bounds bounds() const;
    // The object's MeshFilter. Renderers ask for it several times per renderer and frame, so the
    // lookup is kept until the object's components change.
    const MeshFilter* meshFilter() const;

    // The renderers that are active and enabled, in the order they were enabled; entries may be
    // null while a walk is in progress. For renderers: read only.
    static const ActiveList<MeshRenderer>& active();

private:
    std::shared_ptr<Material> m_Instance;  // the copy made by material()
    mutable const MeshFilter* m_Filter = nullptr;
    mutable uint32_t m_FilterSerial = 0;  // the object's componentSerial when m_Filter was found
};

}  // namespace trilane
