#include <cstdio>

#include "app/AutoplaySession.h"
#include "app/FrameLoop.h"
#include "app/Options.h"
#include "app/ReplaySession.h"
#include "game/GameTypes.h"
#include "game/progress/PlayerData.h"
#include "platform/ads/AdSdk.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/consent/LocalConsentSdk.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Graphics.h"
#include "platform/render/NullRenderer.h"
#include "scenes/Scenes.h"

namespace trilane {

void ConfigureGame(const Options& o) {
    if (!o.dataDir.empty()) Application::SetPersistentDataPath(o.dataDir);
    if (!o.assetsDir.empty()) Application::SetStreamingAssetsPath(o.assetsDir);
    if (!o.consent.empty()) LocalConsentSdk::SetRequiredOverride(o.consent == "required");
    // The services read the build's settings (and the override) when first used.
    AdSdk::Set(nullptr);
    ConsentSdk::Set(nullptr);
    RegisterGameTypes();
    RegisterScenes();
}

void ShutdownGame() {
    Engine::Get().SendApplicationQuit();
    // Before the exit status is decided and the process ends: what was saved is on disk, and a
    // write that failed is in saveProblem.
    PlayerData::FlushInstance();
    Engine::Get().Reset();
}

namespace {

FrameLoop::Settings HeadlessLoop(const Options& o) {
    FrameLoop::Settings loop;
    loop.frames = o.frames;
    loop.fixedStep = o.dt;
    return loop;
}

int RunAutoplay(const Options& o) {
    AutoplaySession session(o, AutoplaySession::AfterLastRun::LeaveToLoadout);
    FrameLoop::Settings loop = HeadlessLoop(o);
    // A replay plays all its frames, however many the command line asks for.
    if (!o.replay.empty()) loop.frames = -1;
    loop.bot = &session;
    loop.endWhenBotDone = true;
    FrameLoop(std::move(loop)).Run();
    session.Finish();
    const bool written = session.Write();
    const bool recorded = ReplaySession::End(o);
    return written && recorded && !session.failed() ? 0 : 1;
}

// A headless run whose progress could not be kept has failed, whatever else went well.
int WithSaveStatus(int status) {
    const PlayerData* data = PlayerData::instance();
    if (!data || data->saveProblem().empty()) return status;
    std::fprintf(stderr, "trilane: progress was not saved: %s\n", data->saveProblem().c_str());
    return status == 0 ? k_ProgressNotSavedStatus : status;
}

}  // namespace

int RunHeadless(const Options& options) {
    Options o = options;
    if (!ReplaySession::Begin(o)) return k_BadReplayStatus;
    Application::SetHeadless(true);
    // Headless runs never open a browser.
    Application::SetURLOpener([](const std::string&) { return true; });
    Graphics::SetRenderer(std::make_unique<NullRenderer>());
    AudioSystem::SetBackend(std::make_unique<NullAudioBackend>());
    ConfigureGame(o);
    SceneManager::LoadSceneImmediate(FirstSceneName());
    // A replay's report comes from the same session as the bot's, only watching.
    if (o.autoplay || !o.replay.empty()) {
        const int status = RunAutoplay(o);
        ShutdownGame();
        Graphics::SetRenderer(nullptr);
        return WithSaveStatus(status);
    }
    FrameLoop(HeadlessLoop(o)).Run();
    const bool recorded = ReplaySession::End(o);
    ShutdownGame();
    Graphics::SetRenderer(nullptr);
    return WithSaveStatus(recorded ? 0 : 1);
}

}  // namespace trilane
