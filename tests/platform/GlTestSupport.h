#pragma once
// GL tests draw offscreen (SDL's "offscreen" video driver: no X server; llvmpipe serves the GL
// context). A fixture with a hidden window of a known size, a GlRenderer installed in Graphics,
// and builders for a small scene: a cube in front of the camera, a canvas with a button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/EngineTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlScreenshot.h"
#include "platform/ui/EventSystem.h"

namespace trilane::test {

inline std::shared_ptr<Mesh> CubeMesh(float half = 0.5f) {
    auto m = std::make_shared<Mesh>();
    m->name = "cube";
    const float h = half;
    // Four vertices per face, so every face can be checked on its own.
    const Vector3 faces[6][4] = {
        {{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}, {{h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}},
        {{-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}}, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}},
        {{h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}}, {{-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}},
    };
    for (const auto& f : faces) {
        const int base = m->vertexCount();
        for (const Vector3& v : f) m->vertices.push_back(v);
        for (int i : {0, 1, 2, 0, 2, 3}) m->triangles.push_back(base + i);
    }
    m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

class GlTest : public EngineTest {
protected:
    static constexpr int k_Width = 270, k_Height = 480;

    void SetUp() override {
        EngineTest::SetUp();
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        EventSystem::Reset();
        GlContext::Options o;
        o.width = k_Width;
        o.height = k_Height;
        o.hidden = true;
        o.resizable = false;
        o.vsync = false;
        o.es = es;
        if (!context.Create(o)) GTEST_SKIP() << "no GL context here";
        int w = 0, h = 0;
        context.DrawableSize(w, h);
        Screen::SetResolution(w, h);
        auto r = std::make_unique<GlRenderer>(es ? GlslDialect::Es300 : GlslDialect::Desktop330);
        renderer = r.get();
        Graphics::SetRenderer(std::move(r));
    }
    void TearDown() override {
        Graphics::SetRenderer(nullptr);
        renderer = nullptr;
        EngineTest::TearDown();  // objects first: their meshes may be in the renderer's cache
        EventSystem::Reset();
        context.Destroy();
        Screen::SetResolution(Screen::k_DefaultWidth, Screen::k_DefaultHeight);
    }

    Camera* MakeCamera(Vector3 position = {0, 1, -5}) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(LookRotation(Vector3(0, 0, 0) - position));
        return go->AddComponent<Camera>();
    }
    MeshRenderer* MakeCube(const Color& color, Vector3 position = {0, 0, 0}, const char* shader = "Lit") {
        GameObject* go = GameObject::Create("Cube");
        go->transform()->SetPosition(position);
        go->AddComponent<MeshFilter>()->sharedMesh = CubeMesh();
        auto m = std::make_shared<Material>();
        m->shader = shader;
        m->color = color;
        MeshRenderer* r = go->AddComponent<MeshRenderer>();
        r->sharedMaterials = {m};
        return r;
    }
    // The frame as drawn (top row first).
    std::vector<uint8_t> Pixels() { return GlScreenshot::Read(Screen::width(), Screen::height()); }
    // x, y from the top-left corner.
    static Color PixelAt(const std::vector<uint8_t>& px, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * Screen::width() + static_cast<size_t>(x)) * 4;
        return Color(px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f, 1.0f);
    }

    bool es = false;
    GlContext context;
    GlRenderer* renderer = nullptr;
};

}  // namespace trilane::test
