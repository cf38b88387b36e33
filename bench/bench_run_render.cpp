// Drawing cost of a real run: the game scene with the shipped content, the run started as the
// loadout starts it (the runner invincible, changing lane now and then), drawn by the GL renderer
// offscreen (SDL_VIDEODRIVER=offscreen unless set).
//
//   bench_run_render [--frames N] [--size WxH] [--theme NAME] [--png FILE]
//
// Prints the median and 99th percentile of the renderer's time (drawing calls plus the GPU
// finishing them) and of the whole frame, in microseconds, and the heap allocations of drawing.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/character/CharacterDatabase.h"
#include "game/character/CharacterInputController.h"
#include "game/flow/GameManager.h"
#include "game/progress/PlayerData.h"
#include "game/track/ThemeDatabase.h"
#include "game/track/TrackManager.h"
#include "platform/core/AllocCounter.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/render/Graphics.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlScreenshot.h"
#include "scenes/Scenes.h"

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

// The game scene loaded, the databases read, the run switched on. Null when that fails.
trilane::TrackManager* StartRun(const std::string& theme) {
    using namespace trilane;
    SceneManager::LoadSceneImmediate(FirstSceneName());
    for (int i = 0; i < 120 && !(CharacterDatabase::loaded() && ThemeDatabase::loaded()); ++i)
        Engine::Get().Step(1.0f / 30.0f);
    if (!GameManager::instance() || !PlayerData::instance() || !ThemeDatabase::loaded()) return nullptr;
    PlayerData& data = *PlayerData::instance();
    if (std::find(data.themes.begin(), data.themes.end(), theme) == data.themes.end()) data.themes.push_back(theme);
    data.usedTheme =
        static_cast<int32_t>(std::find(data.themes.begin(), data.themes.end(), theme) - data.themes.begin());
    TrackManager* track = FindObjectOfType<TrackManager>(true);
    if (!track) return nullptr;
    track->invincible = true;
    track->SetTrackSeed(11);
    GameManager::instance()->SwitchState("Game");
    return track;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace trilane;
    int frames = 600, width = 1080, height = 1920;
    std::string png, theme = "Day";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--frames")) frames = std::max(1, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--size")) std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        if (!std::strcmp(argv[i], "--png")) png = argv[i + 1];
        if (!std::strcmp(argv[i], "--theme")) theme = argv[i + 1];
    }
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    Debug::SetEcho(std::getenv("BENCH_LOG") != nullptr);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("trilane-bench-run-render-" + std::to_string(::getpid()));
    Application::SetPersistentDataPath(data.string());
    Application::SetHeadless(true);
    GlContext context;
    GlContext::Options o;
    o.width = width;
    o.height = height;
    o.hidden = true;
    o.vsync = false;
    if (!context.Create(o)) {
        std::fprintf(stderr, "bench_run_render: no GL context (%s)\n", SDL_GetError());
        return 1;
    }
    int w = 0, h = 0;
    context.DrawableSize(w, h);
    Screen::SetResolution(w, h);
    auto owned = std::make_unique<GlRenderer>();
    GlRenderer* renderer = owned.get();
    RegisterGameTypes();
    RegisterScenes();
    TrackManager* track = StartRun(theme);
    if (!track) {
        std::fprintf(stderr, "bench_run_render: the run did not start (content missing?)\n");
        return 1;
    }
    // Past the countdown and the safe start, so that obstacles and coins are in view.
    for (int i = 0; i < 150; ++i) Engine::Get().Step(1.0f / 30.0f);
    std::vector<double> draw, frame;
    draw.reserve(static_cast<size_t>(frames));
    frame.reserve(static_cast<size_t>(frames));
    uint64_t drawAllocations = 0;
    int framesAllocatingWithoutUpload = 0;
    const int uploadsBefore = renderer->meshCache().uploads();
    int direction = 1;
    for (int i = 0; i < frames; ++i) {
        if (i % 45 == 0) {
            track->characterController->ChangeLane(direction);
            direction = -direction;
        }
        const Clock::time_point t0 = Clock::now();
        Engine::Get().Step(1.0f / 30.0f);
        const Clock::time_point t1 = Clock::now();
        const uint64_t a1 = AllocCounter::ThreadAllocations();
        const int u1 = renderer->meshCache().uploads();
        renderer->Render(Graphics::CurrentView());
        renderer->Finish();
        const Clock::time_point t2 = Clock::now();
        const uint64_t allocated = AllocCounter::ThreadAllocations() - a1;
        drawAllocations += allocated;
        if (renderer->meshCache().uploads() == u1 && allocated) ++framesAllocatingWithoutUpload;
        context.SwapBuffers();
        const Clock::time_point t3 = Clock::now();
        draw.push_back(Micros(t1, t2));
        frame.push_back(Micros(t0, t3));
    }
    if (!png.empty()) {
        renderer->Render(Graphics::CurrentView());
        GlScreenshot::Save(png, w, h);
    }
    const GlRenderer::Stats& s = renderer->lastFrame();
    std::printf("bench_run_render %s %dx%d, %d frames, %.0f units run, %d meshes, %d triangles, %d draw calls\n",
                theme.c_str(), w, h, frames, track->worldDistance(), s.meshesDrawn, s.triangles, s.drawCalls);
    std::printf("  draw:        median %7.0f us   p99 %7.0f us\n", Quantile(draw, 0.5), Quantile(draw, 0.99));
    std::printf("  whole frame: median %7.0f us   p99 %7.0f us\n", Quantile(frame, 0.5), Quantile(frame, 0.99));
    std::printf(
        "  heap allocations while drawing: %llu%s; meshes uploaded (new segments): %d; frames allocating "
        "without an upload: %d\n",
        static_cast<unsigned long long>(drawAllocations), AllocCounter::IsHooked() ? "" : " (counter not linked)",
        renderer->meshCache().uploads() - uploadsBefore, framesAllocatingWithoutUpload);
    Engine::Get().Reset();
    owned.reset();
    context.Destroy();
    SDL_Quit();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return 0;
}
