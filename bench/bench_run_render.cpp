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

#include "bench/RenderBenchSupport.h"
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
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/render/Graphics.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlScreenshot.h"
#include "scenes/Scenes.h"

namespace {

using trilane::bench::Clock;
using trilane::bench::Micros;

// The game scene loaded, the databases read, the run switched on. Null when that fails.
trilane::TrackManager* StartRun(const std::string& theme) {
    using namespace trilane;
    SceneManager::LoadSceneImmediate("main");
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
    const bench::RenderBenchArgs args = bench::RenderBenchArgs::Parse(argc, argv, {600, 1080, 1920, "", "Day"});
    const int frames = args.frames;
    const std::string& png = args.png;
    const std::string& theme = args.theme;
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    Debug::SetEcho(std::getenv("BENCH_LOG") != nullptr);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("trilane-bench-run-render-" + std::to_string(::getpid()));
    Application::SetPersistentDataPath(data.string());
    Application::SetHeadless(true);
    GlContext context;
    if (!bench::OpenBenchContext(context, args, "bench_run_render")) return 1;
    const int w = Screen::width(), h = Screen::height();
    auto owned = std::make_unique<GlRenderer>();
    GlRenderer* renderer = owned.get();
    // As the game does behind its loading screen.
    renderer->CompileAllVariants();
    RegisterGameTypes();
    RegisterScenes();
    TrackManager* track = StartRun(theme);
    if (!track) {
        std::fprintf(stderr, "bench_run_render: the run did not start (content missing?)\n");
        return 1;
    }
    // Past the countdown and the safe start, so that obstacles and coins are in view.
    for (int i = 0; i < 150; ++i) Engine::Get().Step(1.0f / 30.0f);
    // The game draws every frame while it loads, which uploads the content's meshes; the steps
    // above drew none, so one frame stands in for them.
    renderer->Render(Graphics::CurrentView());
    renderer->Finish();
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
    bench::PrintTimes(draw, frame);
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
