#pragma once
// The renderer of headless runs: draws nothing, but decides per renderer exactly what a real
// renderer would draw and counts it, so tests and the headless report can see the scene's load.
// A MeshRenderer is drawn when it is active and enabled, the camera draws its layer, its filter
// has a mesh with triangles, and it has a first material.
#include "platform/render/Renderer.h"

namespace trilane {

class MeshRenderer;

class NullRenderer final : public Renderer {
public:
    void Render(const RenderView& view) override;

    // Whether r would be drawn in view (see above).
    static bool WouldDraw(const MeshRenderer& r, const RenderView& view);

    int drawnLastFrame() const { return m_DrawnLastFrame; }
    int trianglesLastFrame() const { return m_TrianglesLastFrame; }
    int framesRendered() const { return m_Frames; }
    bool hadCameraLastFrame() const { return m_HadCamera; }

private:
    int m_DrawnLastFrame = 0;
    int m_TrianglesLastFrame = 0;
    int m_Frames = 0;
    bool m_HadCamera = false;
};

}  // namespace trilane
