/*
 * Gathers figures about runs, frame costs and the player, and writes them as one JSON text.
 * BeginRun opens a run record, Observe overwrites its totals with the latest values and counts
 * hits and power-ups from changes, and EndRun files the finished record; outside a run, Observe
 * and EndRun do nothing. Frame samples go separately into running statistics, with AddRunFrame
 * also closing a summary for each full minute of frames. ToJson only reads what has been gathered,
 * and dt has to be set before run frames are added for the minutes to be counted.
 */
#include "game/flow/RunReport.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/character/CharacterCollider.h"
#include "game/character/CharacterInputController.h"
#include "game/progress/MissionBase.h"
#include "game/progress/PlayerData.h"
#include "game/track/TrackManager.h"

namespace trilane {

RunReport::RunReport() {
    // Room set aside up front, so the first 16 runs and 256 minutes are stored without the vectors
    // having to grow.
    m_Runs.reserve(16);
    m_Minutes.reserve(256);
}

void RunReport::BeginRun() {
    m_InRun = true;
    m_Current = Run{};
    // -1 means no life count seen yet, so the first Observe of a run sets the baseline and cannot
    // count a hit.
    m_LastLife = -1;
    m_MinuteCpu.Clear();
    m_MovingFrames = 0;
    // Zero marks an unused slot in the list of seen power-ups.
    std::fill(std::begin(m_SeenPowerups), std::end(m_SeenPowerups), 0);
}

void RunReport::Observe(const TrackManager& track, CharacterInputController& controller) {
    if (!m_InRun) return;
    const int life = controller.currentLife();
    // Each obstacle hit takes one life; a rule that ends the run takes them all at once.
    if (m_LastLife >= 0 && life == m_LastLife - 1) ++m_Current.hits;
    m_LastLife = life;
    // These totals are replaced, not added up, so observing the same frame twice does no harm.
    m_Current.score = track.score();
    m_Current.distance = track.worldDistance();
    m_Current.coins = controller.coins();
    m_Current.premium = controller.premium();
    m_Current.maxMultiplier = std::max(m_Current.maxMultiplier, track.multiplier());
    for (const auto& ref : controller.consumables()) {
        const Consumable* consumable = ref.get();
        if (!consumable) continue;
        const uint64_t id = consumable->gameObject()->instanceId();
        // A power-up stays in the list over many frames; its object's instance id makes it count
        // once.
        if (std::find(std::begin(m_SeenPowerups), std::end(m_SeenPowerups), id) != std::end(m_SeenPowerups)) continue;
        m_SeenPowerups[m_SeenNext] = id;
        // The slots form a ring: when all are taken, the oldest id is overwritten. An id still
        // active after being pushed out would count again, so the ring has to be larger than the
        // number of power-ups active together.
        m_SeenNext = (m_SeenNext + 1) % k_SeenPowerups;
        ++m_Current.powerupsUsed;
    }
}

void RunReport::EndRun(const TrackManager& track, CharacterInputController& controller, const std::string& endedBy) {
    if (!m_InRun) return;
    // One last look before filing, so that a hit or coin from the closing frame is included.
    Observe(track, controller);
    m_Current.endedBy = endedBy;
    // The obstacle is read only for a death; for other endings it stays empty, which ToJson writes
    // as null.
    if (endedBy == "death")
        if (const CharacterCollider* body = controller.characterCollider.get())
            m_Current.obstacleType = body->deathData().obstacleType;
    m_Runs.push_back(m_Current);
    // A second EndRun for the same run returns at the top, so a run is filed once.
    m_InRun = false;
}

void RunReport::SetPlayer(const PlayerData& data) {
    m_HasPlayer = true;
    // Starts from an empty record, so a repeated call replaces the lists instead of appending to
    // them. Everything is copied, and later changes to the player's data do not reach the report.
    m_Player = Player{};
    m_Player.coins = data.coins;
    m_Player.premium = data.premium;
    m_Player.rank = data.rank;
    for (const HighscoreEntry& entry : data.highscores) m_Player.highscores.push_back({entry.name, entry.score});
    for (const auto& mission : data.missions)
        if (mission)
            m_Player.missions.push_back({static_cast<int>(mission->GetMissionType()), mission->progress, mission->max});
}

void RunReport::AddFrame(double micros, uint64_t allocations) {
    m_FrameMicros.Add(micros);
    m_FrameAllocs.Add(static_cast<double>(allocations));
}

void RunReport::AddRunFrame(double cpuMicros, uint64_t allocations) {
    m_RunFrameCpu.Add(cpuMicros);
    m_RunFrameAllocs.Add(static_cast<double>(allocations));
    m_MinuteCpu.Add(cpuMicros);
    ++m_MovingFrames;
    // Without a positive step there is no minute length; the overall figures above are still kept.
    if (!(dt > 0)) return;
    // Counted in frames, so that a minute is the same number of frames however long the run.
    const auto framesPerMinute = static_cast<uint64_t>(std::llround(60.0 / static_cast<double>(dt)));
    if (framesPerMinute == 0 || m_MovingFrames % framesPerMinute != 0) return;
    // EndRun has not filed the current run yet, so the size of m_Runs is its zero-based index.
    // Minutes count from 1: at 3600 frames a minute, moving frame 7200 closes minute 2.
    m_Minutes.push_back(Minute{static_cast<int>(m_Runs.size()), static_cast<int>(m_MovingFrames / framesPerMinute),
                               m_MinuteCpu.median(), m_MinuteCpu.p99()});
    // Each summary covers its own minute only. A last, incomplete minute gets no entry, as
    // BeginRun clears its samples.
    m_MinuteCpu.Clear();
}

std::string RunReport::ToJson() const {
    // The ordered type keeps keys in the order they are added, so the layout of the text stays the
    // same from report to report.
    nlohmann::ordered_json report;
    report["seed"] = seed;
    report["dt"] = dt;
    report["frames"] = frames();
    auto runs = nlohmann::ordered_json::array();
    for (const Run& run : m_Runs) {
        nlohmann::ordered_json r;
        r["score"] = run.score;
        // Whole centimetres, so the text does not depend on how a float is printed.
        r["distance"] = std::round(static_cast<double>(run.distance) * 100.0) / 100.0;
        r["coins"] = run.coins;
        r["premium"] = run.premium;
        r["hits"] = run.hits;
        r["maxMultiplier"] = run.maxMultiplier;
        r["powerupsUsed"] = run.powerupsUsed;
        r["obstacleType"] =
            run.obstacleType.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(run.obstacleType);
        r["endedBy"] = run.endedBy;
        r["continues"] = run.continues;
        runs.push_back(std::move(r));
    }
    report["runs"] = std::move(runs);
    // The player block is left out altogether unless SetPlayer has been called.
    if (m_HasPlayer) {
        nlohmann::ordered_json player;
        player["coins"] = m_Player.coins;
        player["premium"] = m_Player.premium;
        player["rank"] = m_Player.rank;
        auto scores = nlohmann::ordered_json::array();
        for (const Player::Score& entry : m_Player.highscores)
            scores.push_back({{"name", entry.name}, {"score", entry.score}});
        player["highscores"] = std::move(scores);
        auto missions = nlohmann::ordered_json::array();
        for (const Player::Mission& mission : m_Player.missions)
            missions.push_back({{"type", mission.type}, {"progress", mission.progress}, {"max", mission.max}});
        player["missions"] = std::move(missions);
        report["player"] = std::move(player);
    }
    report["frameMicros"] = {
        {"median", m_FrameMicros.median()}, {"p99", m_FrameMicros.p99()}, {"max", m_FrameMicros.max()}};
    report["allocsPerFrame"] = {{"median", m_FrameAllocs.median()}, {"max", m_FrameAllocs.max()}};
    report["runFrameCpuMicros"] = {
        {"median", m_RunFrameCpu.median()}, {"p99", m_RunFrameCpu.p99()}, {"max", m_RunFrameCpu.max()}};
    report["runAllocsPerFrame"] = {{"median", m_RunFrameAllocs.median()}, {"max", m_RunFrameAllocs.max()}};
    auto minutes = nlohmann::ordered_json::array();
    for (const Minute& m : m_Minutes)
        minutes.push_back({{"run", m.run}, {"minute", m.minute}, {"median", m.median}, {"p99", m.p99}});
    report["runMinuteCpuMicros"] = std::move(minutes);
    report["saveMainThreadMicros"] = {{"median", m_SaveMicros.median()}, {"max", m_SaveMicros.max()}};
    // Rounded to a tenth of a millisecond; null tells an unmeasured startup from one of 0.
    report["startupMillis"] = hasStartup() ? nlohmann::ordered_json(std::round(m_StartupMillis * 10.0) / 10.0)
                                           : nlohmann::ordered_json(nullptr);
    return report.dump(2) + "\n";
}

}  // namespace trilane
