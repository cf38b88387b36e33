/*
 * Drives a bot through menus and runs with one call before and one after each engine step, filling
 * a report as it goes. BeforeFrame deals with overlays, then a pending continue, then the menus,
 * and begins runs; AfterFrame books the frame's cost and decides whether the open run has ended.
 * The two share the report's in-run state, the cached track and the continue counters. While
 * watching, BeforeFrame does nothing and AfterFrame finds run starts itself. Finish has to come
 * before Write, or the report lacks a cut-short run and the player's progress.
 */
#include "app/AutoplaySession.h"

#include <chrono>
#include <cstdio>
#include <fstream>

#include "game/character/CharacterCollider.h"
#include "game/character/CharacterInputController.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameOverState.h"
#include "game/flow/GameState.h"
#include "game/flow/LoadoutState.h"
#include "game/progress/PlayerData.h"
#include "game/track/TrackManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/InputTape.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace trilane {
namespace {

// As near the program's start as its own code runs: before main, with the other static state.
const std::chrono::steady_clock::time_point g_ProgramStart = std::chrono::steady_clock::now();

// An obstacle took the last life in this run's final moment, rather than a rule of the run.
bool EndedByDeath(const TrackManager& track, const CharacterInputController& controller) {
    if (controller.currentLife() > 0) return false;
    const CharacterCollider* body = controller.characterCollider.get();
    if (!body) return false;
    const DeathEvent death = body->deathData();
    // The distances must match exactly: a death noted at 120 does not count once the track stands
    // at 150, as after a continue.
    return !death.obstacleType.empty() && death.worldDistance == track.worldDistance();
}

}  // namespace

// The options are kept by reference, so they must outlive the session.
AutoplaySession::AutoplaySession(const Options& options, AfterLastRun afterLastRun)
    : m_Options(options), m_AfterLastRun(afterLastRun), m_Bot(options.botSkill, options.seed) {
    m_Bot.ShopBetweenRuns(options.botShop);
    m_Report.seed = options.seed;
    m_Report.dt = options.dt;
    // Decided once, here: a replay's tape must already be playing when the session is built, or
    // the bot would tap along with it.
    m_Watching = !options.autoplay || InputTape::Get().playing();
}

bool AutoplaySession::done() const {
    if (m_Watching) return InputTape::Get().finished() || m_Failed;
    return m_LeftLastRun || m_Failed;
}

void AutoplaySession::WatchForRunStart() {
    GameManager* manager = GameManager::instance();
    if (!manager || m_Report.inRun() || !InRunState(*manager)) return;
    if (!m_Track) m_Track = FindObjectOfType<TrackManager>(true);
    const auto* run = dynamic_cast<const GameState*>(manager->topState());
    // A finished run can stay on top after its record was closed; without this test it would be
    // begun a second time.
    if (run && !run->isFinished()) m_Report.BeginRun();
}

bool AutoplaySession::InRunState(const GameManager& manager) {
    const AState* top = manager.topState();
    return top && top->GetName() == GameManager::k_RunStateName;
}

bool AutoplaySession::LoadoutReady(const GameManager& manager) {
    const auto* loadout = dynamic_cast<const LoadoutState*>(manager.topState());
    const Button* go = loadout ? loadout->runButton.get() : nullptr;
    return go && go->IsInteractable();
}

bool AutoplaySession::TickServices() {
    // The press is only an out-parameter here; callers need just the returned answer whether
    // something covers the screen.
    AutoplayBot::Press press = AutoplayBot::Press::None;
    return AutoplayBot::TickServices(m_Options.botAccepts, press);
}

bool AutoplaySession::ContinueOffered(const GameManager& manager) const {
    const auto* over = dynamic_cast<const GameOverState*>(manager.topState());
    const Button* offer = over ? over->adsButton.get() : nullptr;
    const Text* label = offer ? offer->label() : nullptr;
    // The try count stays above zero after a continue that worked, so a run is continued at most
    // once; CloseRun resets it.
    return m_Options.botAds && m_ContinueTries == 0 && label && offer->gameObject()->activeInHierarchy() &&
           label->text == GameOverState::k_OfferText;
}

bool AutoplaySession::TickContinue(GameManager& manager) {
    // Settles the wait that AfterFrame began: the run state coming back keeps the record open, a
    // loading ad or a remaining try waits on, and spent tries close the run.
    if (!m_AwaitingContinue) return false;
    if (InRunState(manager)) {
        m_Report.NoteContinue();
        m_AwaitingContinue = false;
        return false;
    }
    const auto* over = dynamic_cast<const GameOverState*>(manager.topState());
    const Button* offer = over ? over->adsButton.get() : nullptr;
    const Text* label = offer ? offer->label() : nullptr;
    // Still loading: the answer comes within GameOverState::k_NoAdWait.
    if (label && label->text == GameOverState::k_LoadingText) return true;
    // A second press once "No ad available" shows: the first one asked for a fresh ad.
    if (m_ContinueTries < k_ContinueTries) {
        // The missions popup may lie over the offer: its ad row first, then it closes.
        if (!over || m_Bot.TickMissionAd(manager) != AutoplayBot::Press::None) return true;
        // Only a tap that landed counts as a try. Otherwise the missions popup is closed and a
        // later frame tries again.
        if (AutoplayBot::TapContinue(*over))
            ++m_ContinueTries;
        else
            AutoplayBot::CloseMissions(*over);
        return true;
    }
    // Both presses are spent and nothing is loading, so the run is closed with the state it ended
    // in.
    m_AwaitingContinue = false;
    TrackManager* track = m_Track.get();
    CharacterInputController* controller = track ? track->characterController.get() : nullptr;
    if (track && controller) CloseRun(*track, *controller);
    return false;
}

void AutoplaySession::BeforeFrame(float dt) {
    // AfterFrame adds to this count, so it is zero only until the first frame has been stepped.
    if (m_Report.frames() == 0 || m_Watching) return;
    if (TickServices()) return;
    GameManager* manager = GameManager::instance();
    // Without a game manager the title is what there is to tap.
    if (!manager) {
        m_Bot.TickTitle();
        return;
    }
    if (!m_Track) m_Track = FindObjectOfType<TrackManager>(true);
    // While the continue is pending, the menu taps below must not run: "run again" would leave the
    // run whose record is still open.
    if (TickContinue(*manager)) return;
    // With two runs asked for, playOn holds until the second is closed; after that the menus are
    // tapped only to leave for the loadout.
    const bool playOn = !allRunsPlayed();
    const bool tapMenus = playOn || m_AfterLastRun == AfterLastRun::LeaveToLoadout;
    // Asked only to reach the loadout, the title was all there was to go through.
    if (m_Options.toLoadout && LoadoutReady(*manager)) m_LeftLastRun = true;
    if (!m_Report.inRun() && !m_LeftLastRun && !m_Failed && tapMenus) {
        // Every run of the session plays the same track; the bot's own draws tell them apart.
        if (TrackManager* track = m_Track.get()) track->SetTrackSeed(m_Options.seed);
        // Adding a mission uses up this frame's tap, so the menus wait for the next one.
        if (m_Options.botAds && m_Bot.TickMissionAd(*manager) == AutoplayBot::Press::AddMission) return;
        const AutoplayBot::Press press = m_Bot.TickMenus(*manager, playOn);
        // The press alone does not begin a record: the run state must already be on top.
        if ((press == AutoplayBot::Press::Go || press == AutoplayBot::Press::RunAgain) && InRunState(*manager))
            m_Report.BeginRun();
        // A shopping bot goes through the loadout between runs; only the last one ends the session.
        if (press == AutoplayBot::Press::Loadout && !playOn) m_LeftLastRun = true;
    }
    // Stands after the menu block so that a run begun there gets its first bot tick in the same
    // frame.
    if (m_Report.inRun()) m_Bot.Tick(dt);
}

void AutoplaySession::AfterFrame(const FrameCost& cost) {
    if (m_Watching) WatchForRunStart();
    m_Report.AddFrame(cost.wallMicros, cost.allocations);
    TrackManager* track = m_Track.get();
    // Run frames take CPU time and count only while the track moves; the line above takes wall
    // time for every frame.
    if (m_Report.inRun() && track && track->isMoving()) m_Report.AddRunFrame(cost.cpuMicros, cost.allocations);
    CharacterInputController* controller = track ? track->characterController.get() : nullptr;
    GameManager* manager = GameManager::instance();
    // Taken at the first ready loadout only, measured from the static start time.
    if (!m_Report.hasStartup() && manager && LoadoutReady(*manager))
        m_Report.SetStartupMillis(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_ProgramStart).count());
    // Comes before the end-of-run tests, so that a run that never could start is dropped and not
    // recorded as ended.
    if (m_Report.inRun() && track && track->cannotRun()) {
        Fail();
        return;
    }
    if (!m_Report.inRun() || !track || !controller || !manager) return;
    // Observed before the tests for the end, so the run's last frame is in its record too.
    m_Report.Observe(*track, *controller);
    // Looked up by name because the run state may no longer be on top. The run is over when that
    // state has left the top or says it is finished.
    const auto* run = dynamic_cast<const GameState*>(manager->FindState(GameManager::k_RunStateName));
    const bool left = !InRunState(*manager);
    if (!left && !(run && run->isFinished())) return;
    // From here TickContinue decides when the run closes; closing it now would lose the continue.
    if (m_AwaitingContinue) return;
    // Whether a continue is offered shows only once the game-over screen is up.
    if (m_Options.botAds && m_ContinueTries == 0 && !left) return;
    if (left && ContinueOffered(*manager)) {
        m_AwaitingContinue = true;
        return;
    }
    CloseRun(*track, *controller);
}

void AutoplaySession::CloseRun(TrackManager& track, CharacterInputController& controller) {
    m_Report.EndRun(track, controller, EndedByDeath(track, controller) ? "death" : "modifier");
    // Gives the next run its own two presses.
    m_ContinueTries = 0;
    ++m_RunsDone;
}

void AutoplaySession::Fail() {
    Debug::LogError("Autoplay: no run can be played with this content (see the errors above); the bot stops");
    // The record is discarded, and the failed flag ends the session and stops the menu taps.
    m_Report.DropRun();
    m_Failed = true;
}

void AutoplaySession::Finish() {
    TrackManager* track = m_Track.get();
    CharacterInputController* controller = track ? track->characterController.get() : nullptr;
    // A run still open here was stopped by the end of the frames, hence its own reason in the
    // report.
    if (m_Report.inRun() && track && controller) m_Report.EndRun(*track, *controller, "frames");
    if (const PlayerData* data = PlayerData::instance()) {
        m_Report.SetPlayer(*data);
        m_Report.SetSaveTimes(data->saveMainThreadMicros());
    }
}

bool AutoplaySession::Write() const {
    // No report asked for counts as success.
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

}  // namespace trilane
