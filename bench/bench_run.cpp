// A seeded run played headless at full speed: ten live segments with coins and obstacles, the
// runner changing lanes, jumping and sliding by scripted swipes, cheat invincibility so that the
// run never stops. Reports the whole frame loop's time per frame (median and 99th percentile, in
// microseconds) and the heap allocations per frame outside the frames that place a new segment
// (the figure to reach is 0). A second benchmark plays one run for thirty minutes and holds the
// CPU time per frame of its last minute against its third.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "game/progress/PlayerData.h"
#include "platform/core/AllocCounter.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/FrameMeter.h"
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

std::filesystem::path BenchDataDir() { return std::filesystem::temp_directory_path() / "trilane-bench-run"; }

// A fresh engine and save in a scratch folder, and an invincible run of the test world begun on
// a fixed seed.
TrackManager* BeginBenchRun(test::RunWorldContent& content, int32_t rank) {
    Engine::Get().Reset();
    Debug::SetEcho(false);
    Application::SetHeadless(true);
    std::filesystem::remove_all(BenchDataDir());
    std::filesystem::create_directories(BenchDataDir());
    Application::SetPersistentDataPath(BenchDataDir().string());
    Screen::SetResolution(540, 960);
    PlayerData::Create();
    PlayerData::instance()->rank = rank;
    TrackManager* track = test::BuildTestRunWorld();
    track->invincible = true;
    track->SetTrackSeed(20261230);
    track->Begin(content.character, content.theme);
    return track;
}

void EndBenchRun(TrackManager* track) {
    track->End();
    Engine::Get().Step(k_Step);
    Coin::coinPool.reset();
    PlayerData::FlushInstance();
    Engine::Get().Reset();
    std::filesystem::remove_all(BenchDataDir());
}

void BM_SeededRunAtFullSpeed(benchmark::State& state) {
    Engine& engine = Engine::Get();
    test::RunWorldContent content;
    // No milestone saves in the measured stretch.
    TrackManager* track = BeginBenchRun(content, 1000000);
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

    EndBenchRun(track);
}
BENCHMARK(BM_SeededRunAtFullSpeed)->Iterations(k_MeasuredFrames)->Unit(benchmark::kMicrosecond);

constexpr int k_FramesPerMinute = 60 * 30;
constexpr int k_LongRunMinutes = 30;

double Median(std::vector<double>& values) {
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Thirty minutes of one run from its start, rank milestones and their saves included: the main
// thread's CPU time per frame in the third minute and in the last (the run must not get dearer as
// it goes on), and the most heap allocations in any frame from the first moving one on.
void BM_ThirtyMinuteRun(benchmark::State& state) {
    Engine& engine = Engine::Get();
    test::RunWorldContent content;
    TrackManager* track = BeginBenchRun(content, 0);
    std::vector<double> minute;
    minute.reserve(k_FramesPerMinute);
    double third = 0, last = 0;
    uint64_t worstAllocs = 0;
    for (auto _ : state) {
        for (int m = 1; m <= k_LongRunMinutes; ++m) {
            minute.clear();
            for (int i = 0; i < k_FramesPerMinute; ++i) {
                if (i % 20 == 0) QueueSwipe(i / 20);
                const uint64_t allocsBefore = AllocCounter::ThreadAllocations();
                const double cpuBefore = FrameMeter::ThreadCpuMicros();
                engine.Step(k_Step);
                minute.push_back(FrameMeter::ThreadCpuMicros() - cpuBefore);
                if (track->isMoving())
                    worstAllocs = std::max(worstAllocs, AllocCounter::ThreadAllocations() - allocsBefore);
            }
            if (m == 3) third = Median(minute);
            if (m == k_LongRunMinutes) last = Median(minute);
        }
    }
    state.counters["minute3_median_us"] = third;
    state.counters["minute30_median_us"] = last;
    state.counters["last_to_third"] = third > 0 ? last / third : 0.0;
    state.counters["worst_moving_frame_allocs"] = static_cast<double>(worstAllocs);
    state.counters["distance"] = track->worldDistance();
    state.counters["rank"] = PlayerData::instance()->rank;
    state.counters["alloc_hook"] = AllocCounter::IsHooked() ? 1 : 0;
    EndBenchRun(track);
}
BENCHMARK(BM_ThirtyMinuteRun)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trilane

BENCHMARK_MAIN();
