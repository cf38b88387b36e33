#pragma once
// Connects a Renderer to the frame loop and knows the size of what is drawn to. Main thread only.
#include <memory>

#include "platform/render/RenderView.h"
#include "platform/render/Renderer.h"

namespace trilane {

class Graphics {
public:
    // Owns the renderer from now on; null draws nothing. The first call installs the Render-stage
    // hook, which stays (across Engine::Reset) for the life of the process.
    static void SetRenderer(std::unique_ptr<Renderer> renderer);
    static Renderer* renderer();
    // The view Render receives this frame: Camera::main() and the screen size (Screen).
    static RenderView CurrentView();
};

}  // namespace trilane
