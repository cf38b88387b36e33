#include <cstdio>

#include "app/AutoplaySession.h"
#include "app/Options.h"
#include "app/ReplaySession.h"
#include "game/GameTypes.h"
#include "game/progress/PlayerData.h"
#include "platform/ads/AdSdk.h"
#include "platform/audio/AudioSystem.h"
#include "platform/consent/LocalConsentSdk.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameMeter.h"
#include "platform/core/Scene.h"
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

int RunAutoplay(const Options& o) {
    AutoplaySession session(o, AutoplaySession::AfterLastRun::LeaveToLoadout);
    float realtime = 0;
    FrameMeter meter;
    // A replay plays all its frames, however many the command line asks for.
    const int frames = o.replay.empty() ? o.frames : -1;
    for (int frame = 0; (frames < 0 || frame < frames) && !Application::isQuitting() && !session.done(); ++frame) {
        session.BeforeFrame(o.dt);
        float dt = o.dt, now = realtime + o.dt;
        ReplaySession::BeforeFrame(dt, now);
        realtime = now;
        meter.Begin();
        Engine::Get().Step(dt, realtime);
        session.AfterFrame(meter.End());
    }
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
    float realtime = 0;
    for (int frame = 0; (o.frames < 0 || frame < o.frames) && !Application::isQuitting(); ++frame) {
        float dt = o.dt, now = realtime + o.dt;
        ReplaySession::BeforeFrame(dt, now);
        realtime = now;
        Engine::Get().Step(dt, realtime);
    }
    const bool recorded = ReplaySession::End(o);
    ShutdownGame();
    Graphics::SetRenderer(nullptr);
    return WithSaveStatus(recorded ? 0 : 1);
}

}  // namespace trilane
