#include "platform/render/NullRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace trilane {

bool NullRenderer::WouldDraw(const MeshRenderer& r, const RenderView& view) {
    if (!view.camera || !r.isActiveAndEnabled() || !view.camera->DrawsLayer(r.gameObject()->layer())) return false;
    const MeshFilter* filter = r.meshFilter();
    if (!filter || !filter->sharedMesh || filter->sharedMesh->triangleCount() == 0) return false;
    // Looked at in place: a copy of the pointer would touch its shared count for every renderer.
    return !r.sharedMaterials.empty() && r.sharedMaterials.front() != nullptr;
}

void NullRenderer::Render(const RenderView& view) {
    ++m_Frames;
    m_DrawnLastFrame = 0;
    m_TrianglesLastFrame = 0;
    m_HadCamera = view.camera != nullptr;
    for (const MeshRenderer* r : MeshRenderer::active().items()) {
        if (!r || !WouldDraw(*r, view)) continue;
        ++m_DrawnLastFrame;
        m_TrianglesLastFrame += r->meshFilter()->sharedMesh->triangleCount();
    }
}

}  // namespace trilane
