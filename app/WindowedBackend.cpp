#include "app/WindowedBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/AutoplaySession.h"
#include "app/FrameLoop.h"
#include "app/ReplaySession.h"
#include "game/hooks/RunServices.h"
#include "platform/assets/AssetBundles.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/core/AllocCounter.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameHistogram.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/input/InputTape.h"
#include "platform/input/WindowEvents.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlScreenshot.h"
#include "scenes/Scenes.h"

namespace trilane {
namespace {

// Samples per pixel of a window unless --msaa says otherwise.
constexpr int k_DefaultMsaa = 4;

using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// Lets the benchmark time the renderer's own work: the drawing calls and the GPU finishing them.
class TimedRenderer final : public Renderer {
public:
    TimedRenderer(GlRenderer& inner, FrameHistogram& times) : m_Inner(inner), m_Times(times) {}
    void Render(const RenderView& view) override {
        const Clock::time_point start = Clock::now();
        m_Inner.Render(view);
        m_Inner.Finish();
        m_Times.Add(Micros(start, Clock::now()));
    }

private:
    GlRenderer& m_Inner;
    FrameHistogram& m_Times;
};

// The floor the drawing is held against: a clear and one full-screen textured quad at the same
// size, timed the same way (the calls plus the GPU finishing them), in this run.
double MeasureFloor(GlContext& context, GlRenderer& renderer, int width, int height) {
    constexpr int k_Warmup = 10, k_Frames = 120;
    FrameHistogram times;
    for (int i = 0; i < k_Warmup + k_Frames; ++i) {
        const Clock::time_point start = Clock::now();
        renderer.DrawFloorFrame(width, height);
        renderer.Finish();
        if (i >= k_Warmup) times.Add(Micros(start, Clock::now()));
        context.SwapBuffers();
    }
    return times.median();
}

}  // namespace

void WindowedBackend::ReportNoWindow(const char* why) {
    std::fprintf(stderr,
                 "Trilane cannot open a window (%s): run it with --headless, or under xvfb-run "
                 "(xvfb-run -a trilane), or with SDL_VIDEODRIVER=offscreen for --screenshot.\n",
                 why);
}

int WindowedBackend::Run() {
    std::string reason;
    if (!GlContext::DisplayAvailable(&reason)) {
        ReportNoWindow(reason.c_str());
        return 1;
    }
    GlContext context;
    GlContext::Options co;
    co.width = m_Options.width;
    co.height = m_Options.height;
    co.hidden = fixedStep();
    co.vsync = !fixedStep();
    const bool automaticSamples = m_Options.msaa < 0;
    co.samples = automaticSamples ? k_DefaultMsaa : m_Options.msaa;
    std::string driver;
    // A window that cannot open is reported, and the program ends.
    const auto open = [&context, &co] {
        std::string error;
        if (context.Create(co, &error)) return true;
        ReportNoWindow(error.c_str());
        SDL_Quit();
        return false;
    };
    if (!open()) return 1;
    // A processor multisampling every pixel of a live frame misses the frame rate by far (4x costs
    // it about 2.4x the drawing time); a picture can afford it, and so can any GPU.
    if (automaticSamples && context.samples() > 0 && m_Options.screenshot.empty() && context.softwareRasteriser()) {
        Debug::Log("Drawing in software: smooth edges are off to keep the frame rate (--msaa 4 turns them on)");
        context.Destroy();
        co.samples = 0;
        if (!open()) return 1;
    }
    // A game nobody can see is no game; pictures and timings need no display.
    if (!fixedStep() && GlContext::FellBackToInvisibleDriver(&driver)) {
        context.Destroy();
        SDL_Quit();
        ReportNoWindow(("no display answered; SDL fell back to its \"" + driver + "\" video driver").c_str());
        return 1;
    }
    Debug::Log("Drawing with OpenGL " + context.Describe());
    int code = 0;
    {
        GlRenderer renderer;
        // Now, behind the loading screen, rather than in the frame that first needs a variant.
        renderer.CompileAllVariants();
        code = Loop(context, renderer);
        Graphics::SetRenderer(nullptr);
    }
    AudioSystem::SetBackend(nullptr);
    context.Destroy();
    SDL_Quit();
    return code;
}

int WindowedBackend::Loop(GlContext& context, GlRenderer& renderer) {
    const Options& o = m_Options;
    const bool fixed = fixedStep();
    const int frames = o.frames >= 0 ? o.frames : (o.benchRender ? 600 : (fixed ? 60 : -1));
    FrameHistogram drawTimes, frameTimes;
    if (o.benchRender)
        Graphics::SetRenderer(std::make_unique<TimedRenderer>(renderer, drawTimes));
    else
        Graphics::SetRenderer(std::make_unique<ForwardingRenderer>(renderer));
    // A screenshot or a benchmark must not depend on a sound device.
    if (fixed)
        AudioSystem::SetBackend(std::make_unique<NullAudioBackend>());
    else
        AudioSystem::SetBackend(std::make_unique<SdlMixerBackend>());

    WindowEvents events(context.window());
    ConfigureGame(o);
    RenderSettings::renderScale = o.renderScale;
    // A fixed-step picture must not depend on how fast the worker reads the packages.
    if (fixed) AssetBundles::loader().SetWaitForWorker(true);
    SceneManager::LoadSceneImmediate(FirstSceneName());
    if (InputTape::Get().recording() && !fixed)
        RunServices::hooks().watchReplay = [] { ReplaySession::WatchInOwnWindow(); };

    // Watching the bot in a window, or picturing a run: it plays, then hands over on the last
    // game-over screen.
    std::unique_ptr<AutoplaySession> bot;
    // A person's session with --report (or a replay) has one too, which only watches.
    if (o.autoplay || !o.report.empty() || !o.replay.empty())
        bot = std::make_unique<AutoplaySession>(o, AutoplaySession::AfterLastRun::StayOnGameOver);

    bool saved = o.screenshot.empty();
    FrameLoop::Settings loop;
    loop.frames = frames;
    loop.fixedStep = fixed ? o.dt : 0;
    loop.bot = bot.get();
    loop.costFromFrameStart = true;
    loop.beforeFrame = [&] {
        m_FrameStart = Clock::now();
        events.Pump();
    };
    loop.afterFrame = [&](bool lastFrame) {
        // The last frame drawn is the picture, also when the game quits before --frames ran out.
        if (!o.screenshot.empty() && lastFrame)
            saved = GlScreenshot::Save(o.screenshot, Screen::width(), Screen::height());
        Present(context, frameTimes);
    };
    FrameLoop(std::move(loop)).Run();
    const bool recorded = ReplaySession::End(o);
    bool reported = true;
    if (bot) {
        bot->Finish();
        reported = bot->Write() && !bot->failed();
    }
    ShutdownGame();
    if (o.benchRender) {
        const double floor = MeasureFloor(context, renderer, Screen::width(), Screen::height());
        std::printf(
            "render %dx%d, %llu frames: draw median %.0f us, p99 %.0f us; whole frame median %.0f us, p99 "
            "%.0f us; floor median %.0f us, ratio %.2f\n",
            Screen::width(), Screen::height(), static_cast<unsigned long long>(drawTimes.count()), drawTimes.median(),
            drawTimes.p99(), frameTimes.median(), frameTimes.p99(), floor,
            floor > 0 ? drawTimes.median() / floor : 0.0);
    }
    return saved && reported && recorded ? 0 : 1;
}

void WindowedBackend::Present(GlContext& context, FrameHistogram& frameTimes) const {
    const bool fixed = fixedStep();
    context.SwapBuffers();
    frameTimes.Add(Micros(m_FrameStart, Clock::now()));
    // The game asks for a steady rate (a phone's battery likes it); vsync alone may run faster.
    if (!fixed && Application::targetFrameRate() > 0)
        std::this_thread::sleep_until(m_FrameStart +
                                      std::chrono::microseconds(1000000 / Application::targetFrameRate()));
    // A minimised window draws nothing anyone sees; idle instead of spinning.
    if (!fixed && (SDL_GetWindowFlags(context.window()) & SDL_WINDOW_MINIMIZED)) SDL_Delay(50);
}

int RunWindowed(const Options& options) {
    Options o = options;
    const bool personsWindow = o.screenshot.empty() && !o.benchRender && !o.autoplay;
    if (!ReplaySession::Begin(o, personsWindow)) return k_BadReplayStatus;
    return WindowedBackend(o).Run();
}

}  // namespace trilane
