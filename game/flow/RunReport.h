#pragma once
// What a headless autoplay session did, as the JSON report of `trilane --headless --autoplay`:
// the seed and step, the frames stepped, one record per run (score, distance, coins, premium,
// obstacle hits, highest multiplier, power-ups used, the fatal obstacle's kind, how it ended,
// the second chances it took), the player's saved progress at the end (balances, rank, high-score
// table, missions), the time and heap allocations per frame, the main thread's CPU time and heap
// allocations in the frames in which a run was moving, overall and for each whole minute of each
// run (so that a long run's last minutes can be held against its first), the main thread's time
// in saves, and the time from the program's start to a pressable GO (null when GO was never
// reached).
//
// Observe once per frame while a run is on; EndRun closes the current run. Everything but the
// per-frame timing and allocation samples follows from the game's state, so the same seed and
// options give the same report. The samples go into fixed-size histograms (precision in
// platform/core/FrameHistogram.h): recording a frame never allocates, and a session of any
// length holds the same memory for them. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/FrameHistogram.h"

namespace trilane {

class CharacterInputController;
class PlayerData;
class TrackManager;

class RunReport {
public:
    struct Run {
        int score = 0;
        float distance = 0;  // world units
        int coins = 0;
        int premium = 0;
        int hits = 0;
        int maxMultiplier = 1;
        int powerupsUsed = 0;
        std::string obstacleType;  // fatal obstacle's kind; empty unless endedBy is "death"
        std::string endedBy;       // "death", "frames" or "modifier"
        int continues = 0;         // second chances taken for a rewarded ad: 0 or 1
    };

    struct Player {
        struct Score {
            std::string name;
            int score = 0;
        };
        struct Mission {
            int type = 0;
            float progress = 0;
            float max = 0;
        };
        int coins = 0;
        int premium = 0;
        int rank = 0;
        std::vector<Score> highscores;  // best first
        std::vector<Mission> missions;
    };

    int seed = -1;
    float dt = 0;

    RunReport();
    // A fresh run begins: its counters start from the runner's present state.
    void BeginRun();
    // Reads this frame's state of the run.
    void Observe(const TrackManager& track, CharacterInputController& controller);
    // Closes the run with how it ended; the fatal obstacle is read from the runner's collision
    // body when it ended by death.
    void EndRun(const TrackManager& track, CharacterInputController& controller, const std::string& endedBy);
    // The current run goes on after a second chance.
    void NoteContinue() { m_Current.continues = 1; }
    // Forgets the current run: one that could not be played is no run of the report.
    void DropRun() { m_InRun = false; }
    bool inRun() const { return m_InRun; }
    const std::vector<Run>& runs() const { return m_Runs; }
    // Takes the player's progress as it stands; the report has no player object without it.
    void SetPlayer(const PlayerData& data);

    // One frame's wall-clock duration and heap allocations.
    void AddFrame(double micros, uint64_t allocations);
    // The main thread's time in each save of the session (PlayerData::saveMainThreadMicros).
    void SetSaveTimes(const FrameHistogram& saveMicros) { m_SaveMicros = saveMicros; }
    // From the program's start to the first frame after which the loadout's GO takes a press.
    void SetStartupMillis(double millis) { m_StartupMillis = millis; }
    bool hasStartup() const { return m_StartupMillis >= 0; }
    uint64_t frames() const { return m_FrameMicros.count(); }
    // One frame of the current run in which it was moving: the main thread's CPU time and heap
    // allocations. Every 60 s of moving frames (at the report's dt) close one minute of the run.
    void AddRunFrame(double cpuMicros, uint64_t allocations);
    uint64_t runFrames() const { return m_RunFrameCpu.count(); }

    // The CPU time of the frames of one whole minute of moving in one run.
    struct Minute {
        int run = 0;     // index in runs(), or the run under way
        int minute = 0;  // 1 for the run's first minute
        double median = 0;
        double p99 = 0;
    };
    const std::vector<Minute>& runMinutes() const { return m_Minutes; }

    // The report as JSON text.
    std::string ToJson() const;

private:
    bool m_InRun = false;
    Run m_Current;
    int m_LastLife = 0;
    static constexpr int k_SeenPowerups = 16;
    uint64_t m_SeenPowerups[k_SeenPowerups] = {};
    int m_SeenNext = 0;
    std::vector<Run> m_Runs;
    bool m_HasPlayer = false;
    Player m_Player;
    FrameHistogram m_FrameMicros;
    FrameHistogram m_FrameAllocs;
    FrameHistogram m_RunFrameCpu;
    FrameHistogram m_RunFrameAllocs;
    FrameHistogram m_MinuteCpu;   // the current run's minute under way
    uint64_t m_MovingFrames = 0;  // of the current run
    std::vector<Minute> m_Minutes;
    FrameHistogram m_SaveMicros;
    double m_StartupMillis = -1;  // not reached
};

}  // namespace trilane
