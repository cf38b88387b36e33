#pragma once
// A drawing backend (the GL renderer, the null renderer of headless runs). Render is called once
// per frame from the Render stage, after every game update, and reads the scene (MeshRenderer::
// active(), Camera, RenderSettings, Shader globals) without changing it. Main thread only.
#include "platform/render/RenderView.h"

namespace trilane {

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(const RenderView& view) = 0;
};

// Hands each frame to a renderer it does not own: Graphics owns the renderer it is given, while a
// backend keeps its own (for its screenshots and benchmarks, and to drop it with its context).
class ForwardingRenderer final : public Renderer {
public:
    explicit ForwardingRenderer(Renderer& inner) : m_Inner(inner) {}
    void Render(const RenderView& view) override { m_Inner.Render(view); }

private:
    Renderer& m_Inner;
};

}  // namespace trilane
