// The program in a web page: a WebGL2 canvas that fills the browser window, one frame per
// animation frame (the browser owns the loop), sound through SDL_mixer once the page has been
// touched or clicked, and the data folder on the page's persistent store (see web/pre.js).
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>

#include "app/AutoplaySession.h"
#include "app/FrameLoop.h"
#include "app/Options.h"
#include "game/flow/AState.h"
#include "game/flow/GameManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/WindowEvents.h"
#include "platform/render/Graphics.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlRenderer.h"
#include "scenes/Scenes.h"

namespace trilane {
namespace {

// web/pre.js mounts the persistent store here and loads it before main runs.
constexpr const char* k_DataFolder = "/data";
// The packed content and the config, preloaded into the page's file system.
constexpr const char* k_AssetsFolder = "/StreamingAssets";

// Everything the frames need. The browser calls back into it once per animation frame after
// main has returned, so it lives for the page's lifetime.
struct Page {
    Options options;
    GlContext context;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<WindowEvents> events;
    std::unique_ptr<AutoplaySession> bot;
    std::unique_ptr<FrameLoop> loop;
    bool inRun = false;
    const AState* screen = nullptr;  // the game's top state when last looked at
    bool reported = false;
    bool closed = false;
};

void Say(const char* line) {
    std::printf("trilane: %s\n", line);
    std::fflush(stdout);
}

// Each screen the game switches to is named on the console ("the GameOver screen is up"), for
// whoever watches the page, the bot or a person.
void NameScreen(Page& page) {
    const GameManager* manager = GameManager::instance();
    const AState* top = manager ? manager->topState() : nullptr;
    if (top == page.screen) return;
    page.screen = top;
    if (top) std::printf("trilane: the %s screen is up\n", top->GetName().c_str());
    std::fflush(stdout);
}

// The bot's progress and its report go to the console once every run it was asked for has ended (or it only had
// to reach the loadout); the page and its tests read it there.
void ReportProgress(Page& page) {
    AutoplaySession& bot = *page.bot;
    if (bot.inRun() != page.inRun) {
        page.inRun = bot.inRun();
        Say(page.inRun ? "a run has started" : "a run has ended");
    }
    // Asked only to reach the loadout, it has played all its (no) runs from the start.
    const bool played = bot.done() || (bot.allRunsPlayed() && !page.options.toLoadout);
    if (page.reported || !played) return;
    page.reported = true;
    bot.Finish();
    if (!bot.Write() || bot.failed()) Debug::LogError("Autoplay: the session did not go through");
    Say("autoplay finished");
}

// Quitting in a page (the game's own Quit) ends the frames and saves; the page stays open.
void Close(Page& page) {
    page.closed = true;
    emscripten_cancel_main_loop();
    ShutdownGame();
    Graphics::SetRenderer(nullptr);
    AudioSystem::SetBackend(nullptr);
    Say("the game has closed");
}

void Frame(void* arg) {
    Page& page = *static_cast<Page*>(arg);
    // The loop's step is clamped as everywhere, so a tab back from the background (which gets no
    // frames) does not jump the game ahead.
    if (!page.closed) page.loop->StepOneFrame();
}

// The browser's frames, one per animation frame, through the same loop as the desktop's.
std::unique_ptr<FrameLoop> MakeLoop(Page& page) {
    FrameLoop::Settings loop;
    loop.bot = page.bot.get();
    loop.costFromFrameStart = true;
    loop.beforeFrame = [&page] { page.events->Pump(); };
    loop.afterFrame = [&page](bool) {
        if (page.bot) ReportProgress(page);
        NameScreen(page);
        page.context.SwapBuffers();
        if (Application::isQuitting()) Close(page);
    };
    return std::make_unique<FrameLoop>(std::move(loop));
}

}  // namespace

int RunInBrowser(const Options& options) {
    auto* page = new Page{};  // the frames outlive main
    page->options = options;
    Options& o = page->options;
    o.dataDir = k_DataFolder;
    o.assetsDir = k_AssetsFolder;
    if (o.autoplay && o.report.empty()) o.report = "-";

    GlContext::Options co;
    co.es = true;      // WebGL2
    co.vsync = false;  // the browser paces the frames
    std::string error;
    if (!page->context.Create(co, &error)) {
        Debug::LogError("Trilane cannot draw in this browser: " + error);
        return 1;
    }
    Debug::Log("Drawing with " + page->context.Describe());
    page->renderer = std::make_unique<GlRenderer>(GlslDialect::Es300);
    page->renderer->CompileAllVariants();
    Graphics::SetRenderer(std::make_unique<ForwardingRenderer>(*page->renderer));
    // The browser keeps the sound suspended until the first touch, click or key.
    AudioSystem::SetBackend(std::make_unique<SdlMixerBackend>());
    page->events = std::make_unique<WindowEvents>(page->context.window());
    ConfigureGame(o);
    SceneManager::LoadSceneImmediate(FirstSceneName());
    if (o.autoplay) page->bot = std::make_unique<AutoplaySession>(o, AutoplaySession::AfterLastRun::StayOnGameOver);
    page->loop = MakeLoop(*page);
    emscripten_set_main_loop_arg(Frame, page, 0, 0);
    return 0;
}

}  // namespace trilane
