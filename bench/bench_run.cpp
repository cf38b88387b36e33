// A seeded run played headless at full speed: ten live segments with coins and obstacles, the
// runner changing lanes, jumping and sliding by scripted swipes, cheat invincibility so that the
// run never stops. Reports the whole frame loop's time per frame (median and 99th percentile, in
// microseconds) and the heap allocations per frame outside the frames that place a new segment
// (the figure to reach is 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "game/progress/PlayerData.h"
#include "platform/core/AllocCounter.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Screen.h"
#include "platform/input/ScriptedTouches.h"
#include "tests/game/track/TrackManagerFixture.h"

namespace trilane {
namespace {

constexpr float k_Step = 1.0f / 30.0f;
constexpr int k_MeasuredFrames = 9000;  // five minutes of play

// One move every 20 frames: right, up, left, down, left, up, right, down.
void QueueSwipe(int move) {
    const Vector2 centre(270, 480);
    static const Vector2 k_Moves[] = {{120, 0},  {0, 120}, {-120, 0}, {0, -120},
                                      {-120, 0}, {0, 120}, {120, 0},  {0, -120}};
    ScriptedTouches::Swipe(centre, centre + k_Moves[move % 8], 2);
}

void BM_SeededRunAtFullSpeed(benchmark::State& state) {
    Engine& engine = Engine::Get();
    engine.Reset();
    Debug::SetEcho(false);
    Application::SetHeadless(true);
    const auto dataDir = std::filesystem::temp_directory_path() / "trilane-bench-run";
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    Application::SetPersistentDataPath(dataDir.string());
    Screen::SetResolution(540, 960);
    PlayerData::Create();
    PlayerData::instance()->rank = 1000000;  // no milestone saves in the measured stretch

    test::RunWorldContent content;
    TrackManager* track = test::BuildTestRunWorld();
    track->invincible = true;
    track->SetTrackSeed(20261230);
    track->Begin(content.character, content.theme);
    // The countdown, then up to maxSpeed (25 s at the default acceleration) while playing the same
    // moves, so that first-use set-up (the tween runner, pools reaching their working size) is
    // behind the measured stretch.
    for (int i = 0; i < 30 * 30; ++i) {
        if (i % 20 == 0) QueueSwipe(i / 20);
        engine.Step(k_Step);
    }

    std::vector<double> micros;
    micros.reserve(k_MeasuredFrames);
    uint64_t quietAllocs = 0, quietFrames = 0, worstQuiet = 0, spawnFrames = 0;
    int frame = 0;
    for (auto _ : state) {
        if (frame % 20 == 0) QueueSwipe(frame / 20);
        const ObjectHandle lastBefore = track->segments().back().handle();
        const uint64_t allocsBefore = AllocCounter::ThreadAllocations();
        const auto start = std::chrono::steady_clock::now();
        engine.Step(k_Step);
        const auto end = std::chrono::steady_clock::now();
        const uint64_t allocs = AllocCounter::ThreadAllocations() - allocsBefore;
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        if (track->segments().back().handle() == lastBefore) {
            quietAllocs += allocs;
            worstQuiet = std::max(worstQuiet, allocs);
            ++quietFrames;
        } else {
            ++spawnFrames;
        }
        ++frame;
    }

    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["allocs_per_quiet_frame"] = quietFrames ? static_cast<double>(quietAllocs) / quietFrames : 0.0;
    state.counters["worst_quiet_frame_allocs"] = static_cast<double>(worstQuiet);
    state.counters["spawn_frames"] = static_cast<double>(spawnFrames);
    state.counters["speed"] = track->speed();
    state.counters["distance"] = track->worldDistance();
    state.counters["alloc_hook"] = AllocCounter::IsHooked() ? 1 : 0;

    track->End();
    engine.Step(k_Step);
    Coin::coinPool.reset();
    engine.Reset();
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_SeededRunAtFullSpeed)->Iterations(k_MeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trilane

BENCHMARK_MAIN();
