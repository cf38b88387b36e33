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

}  // namespace trilane
