/*
 * Records a session's input on the shared tape or plays one back, holding fixed what would
 * otherwise differ: seed, step, screen size and day of the year. Begin writes these into the
 * options, so it has to run before they are used. BeforeFrame then sets the next run's track seed
 * and lets the tape handle the frame, and End stops the tape and saves a recording.
 * WatchInOwnWindow instead starts the program a second time on the tape so far and the data files
 * kept at the beginning.
 */
#include "app/ReplaySession.h"

#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "game/flow/ChallengeRun.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "game/flow/SeededRun.h"
#include "game/track/TrackManager.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/InputTape.h"

namespace trilane {
namespace {

namespace fs = std::filesystem;

extern "C" char** environ;

// Only the first run's modifier goes onto the tape.
bool g_ModifierNoted = false;
// The data folder's files when the session began, for a replay watched from the window.
struct StartFile {
    std::string name;
    std::string bytes;
};
std::vector<StartFile> g_StartFiles;
// 4 times 2^20, or 4194304 bytes; larger files are left out.
constexpr uintmax_t k_MaxStartFile = uintmax_t{4} << 20;
constexpr const char* k_ReplayFolder = "replay";
bool g_InRun = false;
int g_RunsStarted = 0;

// A recording of a session with no --seed still needs one track for every run.
int ChosenSeed(int seed) {
    // -1 is the option's default and stands for no seed given.
    if (seed != -1) return seed;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The mask keeps 31 bits, so the seed is never negative and cannot come out as -1 again.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(now).count() & 0x7fffffff);
}

// The run state of the game, when it is on top.
GameState* RunOnTop() {
    GameManager* manager = GameManager::instance();
    return manager ? dynamic_cast<GameState*>(manager->topState()) : nullptr;
}

// The seed of the session's next run: the recorded one, or with a seed for each run, one made
// from it and the run's number, so that a player's runs differ and still replay.
int NextSeed(const InputTape::Header& h) {
    if (!h.seedEachRun) return h.seed;
    // Unsigned arithmetic wraps where int would overflow, and the mask keeps the result from being
    // negative. With seed 7 the first run gets 7, and the second (7 + 2654435761) & 0x7fffffff =
    // 506952120.
    return static_cast<int>((static_cast<uint32_t>(h.seed) + 2654435761u * static_cast<uint32_t>(g_RunsStarted)) &
                            0x7fffffffu);
}

void PinTrackSeed(const InputTape::Header& h) {
    GameState* run = RunOnTop();
    // Counts a run only on the frame it comes to the top, not on each frame it stays there.
    if (run && !g_InRun) ++g_RunsStarted;
    g_InRun = run != nullptr;
    if (run) {
        InputTape& tape = InputTape::Get();
        if (tape.recording() && !g_ModifierNoted) {
            const auto* challenge = dynamic_cast<const ChallengeRun*>(run->currentModifier.get());
            // A run whose modifier is no ChallengeRun is noted as Normal.
            tape.SetModifier(static_cast<uint8_t>(challenge ? challenge->kind() : ChallengeKind::Normal));
            g_ModifierNoted = true;
        }
        // While a run is on top the seed is left alone; between runs it is set every frame, so it
        // is ready whenever the next one starts.
        return;
    }
    if (TrackManager* track = FindObjectOfType<TrackManager>(true)) track->SetTrackSeed(NextSeed(h));
}

void KeepStartFiles(const std::string& dir) {
    g_StartFiles.clear();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        // Subfolders are not entered. A failed size query returns the largest value, so such a
        // file is skipped as too big.
        if (!entry.is_regular_file(ec) || entry.file_size(ec) > k_MaxStartFile) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) continue;
        g_StartFiles.push_back({entry.path().filename().string(), std::move(bytes)});
    }
}

bool WriteFile(const fs::path& path, const char* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so a write that fails only then still shows in the result.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

bool ReplaySession::WatchInOwnWindow() {
    InputTape& tape = InputTape::Get();
    if (!tape.recording()) return false;
    const fs::path folder = fs::path(Application::persistentDataPath()) / k_ReplayFolder;
    const fs::path data = folder / "data", file = folder / "session.tape";
    std::error_code ec;
    // Clears what an earlier call left, so old data files do not mix with this session's.
    fs::remove_all(folder, ec);
    fs::create_directories(data, ec);
    // Reflects create_directories alone, as that call overwrites the error code of the removal.
    bool written = !ec;
    for (const StartFile& f : g_StartFiles)
        written = written && WriteFile(data / f.name, f.bytes.data(), f.bytes.size());
    const std::vector<uint8_t> bytes = tape.Encode();
    written = written && WriteFile(file, reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!written) {
        Debug::LogError("Replay: could not write the replay into " + folder.string());
        return false;
    }
    // On Linux this link names the running executable, so the replay is played by the same build.
    const std::string self = fs::read_symlink("/proc/self/exe", ec).string();
    std::string replayArg = file.string(), dataArg = data.string();
    std::string replayFlag = "--replay", dataFlag = "--data-dir";
    std::string program = self;
    // posix_spawn wants writable character pointers and a closing null, hence the named strings,
    // which must live until the call returns.
    char* argv[] = {program.data(), replayFlag.data(), replayArg.data(), dataFlag.data(), dataArg.data(), nullptr};
    pid_t child = 0;
    if (ec || posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Debug::LogError("Replay: could not start " + self + " to play the replay");
        return false;
    }
    Debug::Log("Replay: playing the session again in a window of its own");
    return true;
}

bool ReplaySession::Begin(Options& o, bool personsWindow) {
    InputTape& tape = InputTape::Get();
    // Reset for both paths, since NextSeed depends on the run count: a replay must count from zero
    // as its recording did.
    g_ModifierNoted = false;
    g_InRun = false;
    g_RunsStarted = 0;
    if (!o.replay.empty()) {
        std::string error;
        if (!tape.Load(o.replay, error)) {
            std::fprintf(stderr, "trilane: the replay cannot be played: %s\n", error.c_str());
            return false;
        }
        const InputTape::Header& h = tape.header();
        o.seed = h.seed;
        // A step of 0 marks a recording made by the wall clock; the options' own step then stays.
        if (h.dt > 0) o.dt = h.dt;
        o.width = h.width;
        o.height = h.height;
        Screen::SetResolution(h.width, h.height);
        SeededRun::SetDayOfYear(h.dayOfYear);
        tape.StartPlaying();
        return true;
    }
    // With nothing to record, the tape stays idle and the seed unchanged.
    if (o.record.empty() && !personsWindow) return true;
    o.seed = ChosenSeed(o.seed);
    // Read now, before the game changes them, so a replay starts from the same progress.
    if (personsWindow) KeepStartFiles(o.dataDir.empty() ? Application::persistentDataPath() : o.dataDir);
    InputTape::Header h;
    h.buildId = InputTape::BuildId();
    h.seed = o.seed;
    // The bot's sessions play one track for every run; a player's runs each get their own.
    h.seedEachRun = !o.autoplay;
    h.dayOfYear = SeededRun::LocalDayOfYear();
    h.dt = o.headless ? o.dt : 0.0f;
    h.width = o.width;
    h.height = o.height;
    // The week of the recording stays the week of the whole session, even past midnight.
    SeededRun::SetDayOfYear(h.dayOfYear);
    tape.StartRecording(h);
    return true;
}

void ReplaySession::BeforeFrame(float& dt, float& realtime) {
    InputTape& tape = InputTape::Get();
    if (!tape.recording() && !tape.playing()) return;
    // Before the engine step, so that a run starting within this frame already has its seed.
    PinTrackSeed(tape.header());
    tape.BeforeFrame(dt, realtime);
}

bool ReplaySession::Finished() { return InputTape::Get().finished(); }

bool ReplaySession::End(const Options& o) {
    InputTape& tape = InputTape::Get();
    // Asked before Stop, which ends the recording.
    const bool wasRecording = tape.recording();
    tape.Stop();
    // A replay, or a window's recording that nobody asked to keep, has nothing to save and counts
    // as success.
    if (o.record.empty() || !wasRecording) return true;
    std::string error;
    if (tape.Save(o.record, error)) return true;
    Debug::LogError("Replay: " + error);
    return false;
}

}  // namespace trilane
