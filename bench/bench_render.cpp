// Drawing cost of a run-like frame with the GL renderer, apart from the rest of the frame loop:
// a bent, fogged track of segments with obstacles and coins, the blinking character with its
// blob shadow and a particle effect, and a HUD with texts, a pressed button, a slider, a focused
// input field and a clipped scroll list. Offscreen (SDL_VIDEODRIVER=offscreen unless set).
//
//   bench_render [--frames N] [--size WxH] [--png FILE]
//
// Prints the median and 99th percentile of the renderer's time (drawing calls plus the GPU
// finishing them) and of the whole frame, in microseconds, and the heap allocations of the
// measured frames.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/RenderBenchSupport.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/AllocCounter.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlScreenshot.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace trilane {
namespace {

using bench::Clock;
using bench::Micros;

// Builds a box from half extents, so Vector3(3.2, 0.15, 5) gives one 6.4 wide, 0.3 high and 10
// long, centred on the object's position. The six faces share the eight corners, and no normals
// are set here.
std::shared_ptr<Mesh> Box(Vector3 half) {
    auto m = std::make_shared<Mesh>();
    const Vector3 h = half;
    // Corners 0 to 3 go round the -z face and 4 to 7 go round the +z face in the same order, so
    // corner i + 4 lies straight behind corner i. The index list below relies on this order.
    const Vector3 c[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                          {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    m->vertices.assign(c, c + 8);
    // Two triangles per face, all wound the same way: for a triangle a, b, c the cross product (b
    // - a) x (c - a) points out of the box. For 0, 2, 1 it points to -z. Keep that order when
    // changing indices, or the face turns inside out.
    m->triangles = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                    3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    m->RecalculateBounds();
    return m;
}

// Every call makes a new material, so objects that are meant to share one must be given the same
// pointer, as BuildWorld does for its coins and obstacles.
std::shared_ptr<Material> Mat(const Color& c, const char* shader = "Lit") {
    auto m = std::make_shared<Material>();
    m->shader = shader;
    m->color = c;
    return m;
}

void Drawable(const char* name, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& mat,
              Vector3 position, Vector3 euler = Vector3(0.0f)) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalEulerAngles(euler);
    go->AddComponent<MeshFilter>()->sharedMesh = mesh;
    go->AddComponent<MeshRenderer>()->sharedMaterials = {mat};
}

void BuildWorld() {
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color(0.78f, 0.86f, 0.96f, 1);
    // Copies the fog colour as it is now, so it has to follow the line that sets it; distant track
    // then fades into the same colour as the horizon.
    RenderSettings::skyHorizonColor = RenderSettings::fogColor;
    RenderSettings::fogStartDistance = 10;
    RenderSettings::fogEndDistance = 90;
    Shader::SetGlobalFloat("_CurveStrength", 0.0015f);
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition(Vector3(0, 2.6f, -4.5f));
    cam->transform()->SetLocalEulerAngles(Vector3(14, 0, 0));
    cam->AddComponent<Camera>()->farClipPlane = 200;

    // Segments are 10 long and placed 10 apart, so they join without gaps from z = -5 to 295.
    // Their centre at y = -0.15 puts the top surface at y = 0, which the other objects stand on or
    // float above.
    auto segment = Box(Vector3(3.2f, 0.15f, 5));
    auto obstacle = Box(Vector3(0.6f, 0.6f, 0.3f));
    auto coin = Box(Vector3(0.25f, 0.25f, 0.05f));
    auto ground1 = Mat(Color(0.45f, 0.42f, 0.4f, 1)), ground2 = Mat(Color(0.52f, 0.48f, 0.44f, 1));
    auto red = Mat(Color(0.85f, 0.2f, 0.15f, 1)), gold = Mat(Color(1.0f, 0.8f, 0.1f, 1));
    for (int i = 0; i < 30; ++i) Drawable("Segment", segment, i % 2 ? ground1 : ground2, Vector3(0, -0.15f, i * 10.0f));
    for (int i = 0; i < 60; ++i)
        Drawable("Obstacle", obstacle, red, Vector3(((i * 7) % 3 - 1) * 1.8f, 0.6f, 12.0f + i * 4.5f));
    for (int i = 0; i < 150; ++i)
        Drawable("Coin", coin, gold, Vector3(((i / 10) % 3 - 1) * 1.8f, 0.5f, 4.0f + i * 1.6f),
                 Vector3(0, i * 25.0f, 0));
    Drawable("Character", Box(Vector3(0.35f, 0.7f, 0.3f)), Mat(Color(0.2f, 0.5f, 0.9f, 1), "Character"),
             Vector3(0, 0.7f, 0));
    Drawable("Shadow", Box(Vector3(0.5f, 0.01f, 0.5f)), Mat(Color(0, 0, 0, 0.35f), "Shadow"), Vector3(0, 0.01f, 0));
    GameObject* fx = GameObject::Create("Dust");
    fx->transform()->SetPosition(Vector3(0, 0.2f, -0.3f));
    ParticleSystem* ps = fx->AddComponent<ParticleSystem>();
    ps->emissionRate = 40;
    ps->maxParticles = 64;
    ps->startColor = Color(0.9f, 0.85f, 0.7f, 0.8f);
    ps->startSize = 0.25f;
    ps->startSpeed = 1.2f;
    ps->Play();
}

// Anchors and pivot are one and the same point, so pos is the offset from that point of the parent
// and size is the full size. Anchor {1, 1} with pos {-40, -40} puts the box's top right corner 40
// units in from the parent's top right corner.
GameObject* UiBox(const char* name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* go = UI::CreateObject(name, parent);
    RectTransform* rt = UI::RectOf(go);
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
}

// The label is stretched over its parent, so the parent's box sets the text area and align places
// the text within it.
Text* Label(Transform* parent, const char* s, int size, TextAnchor align, Color c = Color(1.0f)) {
    GameObject* go = UI::CreateObject("Label", parent);
    UI::Stretch(*UI::RectOf(go));
    Text* t = go->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->alignment = align;
    t->color = c;
    return t;
}

// A round icon with a soft rim, like the game's coin and heart pictures.
std::shared_ptr<Texture> IconTexture() {
    auto t = std::make_shared<Texture>();
    t->name = "icon";
    t->width = t->height = 64;
    t->pixels.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Distance from the centre, in units of half the picture's width; 31.5 is the midpoint
            // of pixels 0 to 63. The largest value, at a corner, is about 1.39, where green is
            // still 200 - 167 = 33, so the cast below never sees a negative number.
            const float dx = (x - 31.5f) / 32, dy = (y - 31.5f) / 32, d = std::sqrt(dx * dx + dy * dy);
            uint8_t* p = &t->pixels[static_cast<size_t>(y * 64 + x) * 4];
            p[0] = 255;
            p[1] = static_cast<uint8_t>(200 - 120 * d);
            p[2] = 40;
            p[3] = d < 0.95f ? 255 : (d < 1 ? 128 : 0);
        }
    return t;
}

void BuildHud() {
    Canvas* canvas = UI::CreateCanvas("HUD");
    Transform* root = canvas->transform();
    Label(UiBox("Score", root, {0, 1}, {40, -40}, {600, 90})->transform(), "12,345", 80, TextAnchor::UpperLeft);
    Image* icon = UiBox("CoinIcon", root, {1, 1}, {-450, -45}, {80, 80})->AddComponent<Image>();
    icon->sprite = Sprite::Create("coin", IconTexture());
    // The bytes are UTF-8 for a multiplication sign and a euro sign, which takes the text beyond
    // ASCII. The space after \x97 also ends that escape; digits directly behind it would be read
    // as part of it.
    Label(UiBox("Coins", root, {1, 1}, {-40, -40}, {400, 90})->transform(), "\xC3\x97 120 \xE2\x82\xAC", 70,
          TextAnchor::UpperRight, Color(1, 0.85f, 0.2f, 1));
    Label(UiBox("Small", root, {0.5f, 1}, {0, -420}, {900, 100})->transform(),
          "Small print: 30 units, the size of a shop's fine print.", 30, TextAnchor::UpperCenter);
    Label(UiBox("Note", root, {0.5f, 1}, {0, -200}, {900, 300})->transform(),
          "Collect coins and dodge the barriers. Swipe up to jump, down to slide.", 54, TextAnchor::UpperCenter);

    GameObject* buttonGo = UiBox("Run", root, {0.5f, 0}, {0, 360}, {520, 170});
    Image* buttonImage = buttonGo->AddComponent<Image>();
    buttonImage->color = Color(0.15f, 0.65f, 0.3f, 1);
    Button* button = buttonGo->AddComponent<Button>();
    button->targetGraphic = buttonImage;
    Label(buttonGo->transform(), "RUN!", 96, TextAnchor::MiddleCenter);

    GameObject* sliderGo = UiBox("Volume", root, {0.5f, 0}, {0, 250}, {700, 40});
    sliderGo->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.1f, 0.6f);
    GameObject* fill = UI::CreateObject("Fill", sliderGo->transform());
    UI::Stretch(*UI::RectOf(fill));
    fill->AddComponent<Image>()->color = Color(0.95f, 0.6f, 0.1f, 1);
    Slider* slider = sliderGo->AddComponent<Slider>();
    slider->fillRect = UI::RectOf(fill);
    slider->SetValue(0.65f);

    GameObject* fieldGo = UiBox("Name", root, {0.5f, 0}, {0, 120}, {700, 100});
    fieldGo->AddComponent<Image>()->color = Color(1, 1, 1, 0.9f);
    InputField* field = fieldGo->AddComponent<InputField>();
    field->textComponent = Label(fieldGo->transform(), "", 60, TextAnchor::MiddleLeft, Color(0.1f, 0.1f, 0.1f, 1));
    field->SetText("Zoë");
    field->ActivateInputField();

    GameObject* view = UiBox("List", root, {1, 0.5f}, {-30, 0}, {300, 500});
    view->AddComponent<Image>()->color = Color(0, 0, 0, 0.3f);
    view->AddComponent<RectMask2D>();
    // Content is 1200 high in a view of 500 and starts shifted up by 40. Row i then spans 30 -
    // 120i down to -70 - 120i from the view's top: row 0 is cut at the top, row 4 (-450 to -550)
    // at the bottom, and rows 5 to 9 lie wholly outside.
    GameObject* content = UiBox("Content", view->transform(), {0, 1}, {0, 40}, {300, 1200});
    for (int i = 0; i < 10; ++i) {
        GameObject* row = UiBox("Row", content->transform(), {0, 1}, {10, -10.0f - i * 120}, {280, 100});
        row->AddComponent<Image>()->color = i % 2 ? Color(0.3f, 0.4f, 0.8f, 1) : Color(0.4f, 0.5f, 0.9f, 1);
        Label(row->transform(), ("Row " + std::to_string(i + 1)).c_str(), 48, TextAnchor::MiddleCenter);
    }
    ScrollRect* scroll = view->AddComponent<ScrollRect>();
    scroll->content = UI::RectOf(content);
    scroll->horizontal = false;
    // No matching release follows, so the press is held for all frames. The position is converted
    // to screen coordinates, which is why the HUD is built only after the context is open and the
    // button is in place.
    EventSystem::PointerDown(canvas->CanvasToScreen(UI::RectOf(buttonGo)->worldRect().center()));
}

}  // namespace
}  // namespace trilane

int main(int argc, char** argv) {
    using namespace trilane;
    const bench::RenderBenchArgs args = bench::RenderBenchArgs::Parse(argc, argv, {300, 540, 960, "", ""});
    const int frames = args.frames;
    const std::string& png = args.png;
    // Only the variable's presence counts, not its value; the same goes for BENCH_NO_WORLD and
    // BENCH_NO_HUD, which leave out one half of the scene to measure the other alone.
    Debug::SetEcho(std::getenv("BENCH_LOG") != nullptr);
    GlContext context;
    if (!bench::OpenBenchContext(context, args, "bench_render")) return 1;
    const int w = Screen::width(), h = Screen::height();
    // Held by pointer so that it can be destroyed by hand at the end, while the GL context still
    // exists.
    auto owned = std::make_unique<GlRenderer>();
    GlRenderer* renderer = owned.get();
    if (!std::getenv("BENCH_NO_WORLD")) BuildWorld();
    if (!std::getenv("BENCH_NO_HUD")) BuildHud();
    // Time the renderer by hand: Graphics would call it inside Step as well, so it stays unset.
    std::vector<double> draw, frame;
    // Room for every sample up front, so that no vector grows and copies itself in the middle of
    // the run.
    draw.reserve(static_cast<size_t>(frames));
    frame.reserve(static_cast<size_t>(frames));
    const int warmup = 30;
    uint64_t allocations = 0, drawAllocations = 0;
    for (int i = 0; i < warmup + frames; ++i) {
        const Clock::time_point t0 = Clock::now();
        const uint64_t a0 = AllocCounter::ThreadAllocations();
        Engine::Get().Step(1.0f / 30.0f);
        // Five frames at 0, then five at 0.6, so both states fall within the measured frames. It
        // is set before t1 and so counts towards the whole frame, not the drawing.
        Shader::SetGlobalFloat("_BlinkingValue", (i / 5) % 2 ? 0.6f : 0.0f);
        const Clock::time_point t1 = Clock::now();
        const uint64_t a1 = AllocCounter::ThreadAllocations();
        renderer->Render(Graphics::CurrentView());
        // GL calls may return before the GPU has done the work; waiting here puts that work
        // between t1 and t2 instead of leaving it to the swap or the next frame.
        renderer->Finish();
        const Clock::time_point t2 = Clock::now();
        const uint64_t a2 = AllocCounter::ThreadAllocations();
        // Any wait in the swap falls between t2 and t3, so it shows in the whole frame's time but
        // not in the renderer's.
        context.SwapBuffers();
        const Clock::time_point t3 = Clock::now();
        if (i >= warmup) {
            drawAllocations += a2 - a1;
            // Covers the step, the drawing and the swap, so drawAllocations is a part of this
            // figure. It is read before the samples are stored, which keeps the bookkeeping out of
            // the count.
            allocations += AllocCounter::ThreadAllocations() - a0;
            draw.push_back(Micros(t1, t2));
            frame.push_back(Micros(t0, t3));
        }
    }
    // The picture is one more frame, outside the measured ones (saving it allocates).
    if (!png.empty()) {
        Engine::Get().Step(1.0f / 30.0f);
        // Not followed by a swap before saving, since a swap leaves the back buffer's contents
        // undefined.
        renderer->Render(Graphics::CurrentView());
        GlScreenshot::Save(png, w, h);
    }
    // Counts of the last frame drawn only, which is the picture's frame when one was saved. The
    // reference points into the renderer, so it must be used before owned.reset().
    const GlRenderer::Stats& s = renderer->lastFrame();
    std::printf("bench_render %dx%d, %d frames, %d meshes, %d triangles, %d particles, %d UI quads, %d draw calls\n", w,
                h, frames, s.meshesDrawn, s.triangles, s.particles, s.uiQuads, s.drawCalls);
    bench::PrintTimes(draw, frame);
    std::printf("  heap allocations in measured frames: %llu, of which drawing %llu%s\n",
                static_cast<unsigned long long>(allocations), static_cast<unsigned long long>(drawAllocations),
                AllocCounter::IsHooked() ? "" : " (counter not linked)");
    // The order matters: scene objects go first, then the renderer while its context is still
    // there to release GL objects, then the context, and SDL last.
    Engine::Get().Reset();
    owned.reset();
    context.Destroy();
    SDL_Quit();
    return 0;
}
