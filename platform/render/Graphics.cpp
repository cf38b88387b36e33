/*
 * Holds the one renderer and calls it from the frame loop with a freshly built view. The frame
 * hook looks the renderer up on each run, so it can be replaced or set to null without touching
 * the hook.
 */
#include "platform/render/Graphics.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace trilane {
namespace {

struct GraphicsState {
    std::unique_ptr<Renderer> renderer;
    bool hooked = false;
};

GraphicsState& State() {
    static GraphicsState state;
    return state;
}

void RenderFrame() {
    Renderer* r = State().renderer.get();
    if (!r) return;
    Guarded("Rendering the frame", "", [r] { r->Render(Graphics::CurrentView()); });
}

}  // namespace

void Graphics::SetRenderer(std::unique_ptr<Renderer> renderer) {
    GraphicsState& s = State();
    s.renderer = std::move(renderer);
    // Hooked once only; a second registration would draw each frame twice.
    if (!s.hooked) {
        Engine::Get().AddHook(FrameStage::Render, &RenderFrame);
        s.hooked = true;
    }
}

Renderer* Graphics::renderer() { return State().renderer.get(); }

RenderView Graphics::CurrentView() {
    RenderView v;
    v.width = Screen::width();
    v.height = Screen::height();
    // Cast before dividing: 1920 / 1080 in integers would give 1 instead of about 1.78.
    v.aspect = static_cast<float>(v.width) / static_cast<float>(v.height);
    v.frame = Time::frameCount();
    v.camera = Camera::main();
    // Without a camera the matrices keep RenderView's defaults, so a renderer must check v.camera.
    if (v.camera) {
        v.view = v.camera->worldToCameraMatrix();
        v.projection = v.camera->projectionMatrix(v.aspect);
    }
    return v;
}

}  // namespace trilane
