#pragma once
// The bot's session, the same with or without a window: it taps its way through the menus (the
// licence's Accept and START on the title, GO on the loadout, "run again" on the game-over
// screen, or with --bot-shop the loadout and the shop between runs), plays the runs and records
// each one until it ends or the frames run out. It taps
// nothing before the first frame has been stepped, as a finger has nothing to see before then.
//
// After the last run it either taps the game-over screen's loadout button, so that run is
// credited and saved before the program quits (headless), or leaves the game-over screen up and
// hands the game to the person at the window (windowed, screenshots). Asked only to reach the
// loadout (--to-loadout), it goes through the title and plays no run: headless, the session is
// over once the loadout is ready to play; in a window the loadout is left to the person there.
//
// The consent form gets the bot's answer, and a full-screen test ad is closed once closing loses
// nothing (a rewarded one after its reward); nothing beneath them is tapped meanwhile. Asked to
// take ads (--bot-ads), the bot presses "AD for 1-up" when the game-over screen offers it and
// keeps the run open, pressing once more if the offer says no ad was available: if the ad rewards, the run plays on and
// its record counts the continue; if no ad can be had, the run ends there as it would have. It also takes the missions
// popup's add-mission row.
//
// While a replay plays (see app/ReplaySession.h), or in a window where a person plays and a
// report is asked for, the session only watches: the bot taps and swipes nothing, runs are told
// apart by the run state coming up, and a replay's session is over once its last frame has been
// played.
//
// When the track manager cannot give it a run (missing or damaged content), the session logs one
// line saying so, stops playing and counts as failed: waiting longer would bring no run.
#include <cstdint>

#include "app/Options.h"
#include "game/bot/AutoplayBot.h"
#include "game/flow/RunReport.h"
#include "platform/core/FrameMeter.h"
#include "platform/core/Ref.h"

namespace trilane {

class GameManager;
class CharacterInputController;
class TrackManager;

class AutoplaySession {
public:
    enum class AfterLastRun : uint8_t { LeaveToLoadout, StayOnGameOver };

    AutoplaySession(const Options& options, AfterLastRun afterLastRun);

    // Before the frame is stepped: goes through the menus between runs, and lets the bot read the
    // track. dt is the step the frame is about to take.
    void BeforeFrame(float dt);
    // After the frame: records what it cost (also among the run's frames when the run was moving
    // at its end), and closes the run when it has ended.
    void AfterFrame(const FrameCost& cost);

    // Headless: the last run's game-over screen was left, so it is saved and the session is over
    // (asked only to reach the loadout, once the loadout is ready to play). Or it failed.
    bool done() const;
    // No run could be played; logged once.
    bool failed() const { return m_Failed; }
    // A run the bot started is being played (until it is recorded as ended).
    bool inRun() const { return m_Report.inRun(); }
    // Every run the session was asked for has ended.
    bool allRunsPlayed() const { return m_Options.toLoadout || m_RunsDone >= m_Options.runs; }

    // Closes a run the frames cut short and takes the player's saved progress into the report.
    void Finish();
    // Writes the report where the options ask; false (logged) when the file cannot be written.
    bool Write() const;

private:
    static bool InRunState(const GameManager& manager);
    // The consent form and the test ads; true while they cover the screen.
    bool TickServices();
    // The game-over screen of a run that may still continue; true while it waits for the ad.
    bool TickContinue(GameManager& manager);
    // The continue offer stands on the game-over screen, untried.
    bool ContinueOffered(const GameManager& manager) const;
    void CloseRun(TrackManager& track, CharacterInputController& controller);
    void Fail();
    // The loadout is up and its GO takes input: the content is loaded.
    static bool LoadoutReady(const GameManager& manager);
    // Watching a replay: a fresh run came up.
    void WatchForRunStart();

    const Options& m_Options;
    AfterLastRun m_AfterLastRun;
    AutoplayBot m_Bot;
    RunReport m_Report;
    Ref<TrackManager> m_Track;
    int m_RunsDone = 0;
    bool m_LeftLastRun = false;
    bool m_AwaitingContinue = false;  // the run's game-over screen is up and the bot asked for the ad
    static constexpr int k_ContinueTries = 2;
    int m_ContinueTries = 0;
    bool m_Failed = false;
    bool m_Watching = false;  // a replay plays the game
};

}  // namespace trilane
