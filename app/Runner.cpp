#include <chrono>
#include <cstdio>
#include <fstream>

#include "app/Options.h"
#include "game/character/CharacterCollider.h"
#include "game/character/CharacterDatabase.h"
#include "game/character/CharacterInputController.h"
#include "game/flow/AutoplayBot.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "game/flow/RunReport.h"
#include "game/progress/PlayerData.h"
#include "game/track/ThemeDatabase.h"
#include "game/track/TrackManager.h"
#include "platform/core/AllocCounter.h"
#include "platform/core/Debug.h"
#include "game/GameTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Graphics.h"
#include "platform/render/NullRenderer.h"
#include "scenes/Scenes.h"

namespace trilane {

void ConfigureGame(const Options& o) {
    if (!o.dataDir.empty()) Application::SetPersistentDataPath(o.dataDir);
    if (!o.assetsDir.empty()) Application::SetStreamingAssetsPath(o.assetsDir);
    RegisterGameTypes();
    RegisterScenes();
}

void ShutdownGame() {
    Engine::Get().SendApplicationQuit();
    Engine::Get().Reset();
}

namespace {

// Headless autoplay: the bot taps its way through the menus (GO on the loadout, "run again" on
// the game-over screen, its loadout button after the last run, so that run is finished and
// saved too), plays the runs, and the session records each one until it ends or the frames run
// out.
class AutoplaySession {
public:
    explicit AutoplaySession(const Options& o) : m_Options(o), m_Bot(o.botSkill, o.seed) {
        m_Report.seed = o.seed;
        m_Report.dt = o.dt;
        m_Report.Reserve(o.frames > 0 ? static_cast<size_t>(o.frames) : size_t{1} << 17);
    }

    // Before the frame: goes through the menus between runs, and lets the bot read the track.
    void BeforeFrame() {
        GameManager* manager = GameManager::instance();
        if (!manager) return;
        if (!m_Track) m_Track = FindObjectOfType<TrackManager>(true);
        if (!m_Report.inRun() && !m_LeftLastRun) {
            // Every run of the session plays the same track; the bot's own draws tell them apart.
            if (TrackManager* track = m_Track.get()) track->SetTrackSeed(m_Options.seed);
            const AutoplayBot::Press press = m_Bot.TickMenus(*manager, m_RunsDone < m_Options.runs);
            if ((press == AutoplayBot::Press::Go || press == AutoplayBot::Press::RunAgain) && InRunState(*manager))
                m_Report.BeginRun();
            if (press == AutoplayBot::Press::Loadout) m_LeftLastRun = true;
        }
        if (m_Report.inRun()) m_Bot.Tick(m_Options.dt);
    }

    // After the frame: records it, and closes the run when it has ended.
    void AfterFrame(double micros, uint64_t allocations) {
        m_Report.AddFrame(micros, allocations);
        TrackManager* track = m_Track.get();
        CharacterInputController* controller = track ? track->characterController.get() : nullptr;
        GameManager* manager = GameManager::instance();
        if (!m_Report.inRun() || !track || !controller || !manager) return;
        m_Report.Observe(*track, *controller);
        const auto* run = dynamic_cast<const GameState*>(manager->FindState(GameManager::k_RunStateName));
        const bool left = !InRunState(*manager);
        if (!left && !(run && run->isFinished())) return;
        m_Report.EndRun(*track, *controller, EndedByDeath(*track, *controller) ? "death" : "modifier");
        ++m_RunsDone;
    }

    bool done() const { return m_LeftLastRun; }

    void Finish() {
        TrackManager* track = m_Track.get();
        CharacterInputController* controller = track ? track->characterController.get() : nullptr;
        if (m_Report.inRun() && track && controller) m_Report.EndRun(*track, *controller, "frames");
        if (const PlayerData* data = PlayerData::instance()) m_Report.SetPlayer(*data);
    }

    // Writes the report; false when the file cannot be written.
    bool Write() const {
        if (m_Options.report.empty()) return true;
        const std::string text = m_Report.ToJson();
        if (m_Options.report == "-") {
            std::fwrite(text.data(), 1, text.size(), stdout);
            std::fflush(stdout);
            return true;
        }
        std::ofstream out(m_Options.report, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) Debug::LogError("Could not write the report to " + m_Options.report);
        return static_cast<bool>(out);
    }

private:
    static bool InRunState(const GameManager& manager) {
        const AState* top = manager.topState();
        return top && top->GetName() == GameManager::k_RunStateName;
    }
    // An obstacle took the last life in this run's final moment, rather than a rule of the run.
    static bool EndedByDeath(const TrackManager& track, const CharacterInputController& controller) {
        if (controller.currentLife() > 0) return false;
        const CharacterCollider* body = controller.characterCollider.get();
        if (!body) return false;
        const DeathEvent death = body->deathData();
        return !death.obstacleType.empty() && death.worldDistance == track.worldDistance();
    }

    const Options& m_Options;
    AutoplayBot m_Bot;
    RunReport m_Report;
    Ref<TrackManager> m_Track;
    int m_RunsDone = 0;
    bool m_LeftLastRun = false;  // the last run's game-over screen was left: it is saved
};

int RunAutoplay(const Options& o) {
    AutoplaySession session(o);
    float realtime = 0;
    using Clock = std::chrono::steady_clock;
    for (int frame = 0; (o.frames < 0 || frame < o.frames) && !Application::isQuitting() && !session.done();
         ++frame) {
        session.BeforeFrame();
        realtime += o.dt;
        const uint64_t allocsBefore = AllocCounter::ThreadAllocations();
        const auto start = Clock::now();
        Engine::Get().Step(o.dt, realtime);
        const auto end = Clock::now();
        const uint64_t allocs = AllocCounter::ThreadAllocations() - allocsBefore;
        session.AfterFrame(std::chrono::duration<double, std::micro>(end - start).count(), allocs);
    }
    session.Finish();
    return session.Write() ? 0 : 1;
}

}  // namespace

int RunHeadless(const Options& o) {
    Application::SetHeadless(true);
    // Headless runs never open a browser.
    Application::SetURLOpener([](const std::string&) { return true; });
    Graphics::SetRenderer(std::make_unique<NullRenderer>());
    AudioSystem::SetBackend(std::make_unique<NullAudioBackend>());
    ConfigureGame(o);
    SceneManager::LoadSceneImmediate(o.autoplay ? "main" : FirstSceneName());
    if (o.autoplay) {
        const int status = RunAutoplay(o);
        ShutdownGame();
        Graphics::SetRenderer(nullptr);
        return status;
    }
    float realtime = 0;
    for (int frame = 0; (o.frames < 0 || frame < o.frames) && !Application::isQuitting(); ++frame) {
        realtime += o.dt;
        Engine::Get().Step(o.dt, realtime);
    }
    ShutdownGame();
    Graphics::SetRenderer(nullptr);
    return 0;
}

}  // namespace trilane
