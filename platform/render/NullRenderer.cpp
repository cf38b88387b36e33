#include "platform/render/NullRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace trilane {

namespace {

// The mesh r would draw in view, or null when it would draw nothing: the test and the count of
// the walk in one look at the renderer.
const Mesh* DrawnMesh(const MeshRenderer& r, const RenderView& view) {
    if (!view.camera || !r.isActiveAndEnabled() || !view.camera->DrawsLayer(r.gameObject()->layer())) return nullptr;
    const MeshFilter* filter = r.meshFilter();
    if (!filter || !filter->sharedMesh || filter->sharedMesh->triangleCount() == 0) return nullptr;
    // Looked at in place: a copy of the pointer would touch its shared count for every renderer.
    if (r.sharedMaterials.empty() || r.sharedMaterials.front() == nullptr) return nullptr;
    return filter->sharedMesh.get();
}

}  // namespace

bool NullRenderer::WouldDraw(const MeshRenderer& r, const RenderView& view) { return DrawnMesh(r, view) != nullptr; }

void NullRenderer::Render(const RenderView& view) {
    ++m_Frames;
    m_DrawnLastFrame = 0;
    m_TrianglesLastFrame = 0;
    m_HadCamera = view.camera != nullptr;
    for (const MeshRenderer* r : MeshRenderer::active().items()) {
        const Mesh* mesh = r ? DrawnMesh(*r, view) : nullptr;
        if (!mesh) continue;
        ++m_DrawnLastFrame;
        m_TrianglesLastFrame += mesh->triangleCount();
    }
}

}  // namespace trilane
