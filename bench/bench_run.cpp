// A seeded run played headless at full speed: ten live segments with coins and obstacles, the
// runner changing lanes, jumping and sliding by scripted swipes, cheat invincibility so that the
// run never stops. Reports the whole frame loop's time per frame (median and 99th percentile, in
// microseconds) and the heap allocations per frame outside the frames that place a new segment
// (the figure to reach is 0). A second benchmark plays one run for thirty minutes, several times,
// and holds the CPU time per frame of its last minute against its third.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <limits>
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
// Whole thirty-minute runs, each of the same seed and so of the same work.
constexpr int k_LongRunRepeats = 5;

double Median(std::vector<double>& values) {
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// One thirty-minute run from its start: the median main-thread CPU time per frame of each minute,
// and the most heap allocations in any frame from the first moving one on.
struct LongRun {
    std::array<double, k_LongRunMinutes> minuteMedian{};
    uint64_t worstAllocs = 0;
    double distance = 0;
    int rank = 0;
};

LongRun PlayLongRun(test::RunWorldContent& content) {
    Engine& engine = Engine::Get();
    TrackManager* track = BeginBenchRun(content, 0);
    LongRun run;
    std::vector<double> minute;
    minute.reserve(k_FramesPerMinute);
    for (int m = 0; m < k_LongRunMinutes; ++m) {
        minute.clear();
        for (int i = 0; i < k_FramesPerMinute; ++i) {
            if (i % 20 == 0) QueueSwipe(i / 20);
            const uint64_t allocsBefore = AllocCounter::ThreadAllocations();
            const double cpuBefore = FrameMeter::ThreadCpuMicros();
            engine.Step(k_Step);
            minute.push_back(FrameMeter::ThreadCpuMicros() - cpuBefore);
            if (track->isMoving())
                run.worstAllocs = std::max(run.worstAllocs, AllocCounter::ThreadAllocations() - allocsBefore);
        }
        run.minuteMedian[static_cast<size_t>(m)] = Median(minute);
    }
    run.distance = track->worldDistance();
    run.rank = PlayerData::instance()->rank;
    EndBenchRun(track);
    return run;
}

// Thirty minutes of one run from its start, rank milestones and their saves included, played
// k_LongRunRepeats times: the main thread's CPU time per frame in the third minute and in the last
// (the run must not get dearer as it goes on). A minute is some 20 ms of wall-clock time here, so
// one minute's median catches whatever else the machine did in those milliseconds; the repeats
// give each minute several samples spread over the whole benchmark, the third's and the last's
// taken in turn, and each minute counts with its cheapest repeat, as other work only ever adds
// time. The spread of the single repeats' ratios shows how noisy the machine was.
void BM_ThirtyMinuteRun(benchmark::State& state) {
    test::RunWorldContent content;
    std::array<double, k_LongRunMinutes> best;
    best.fill(std::numeric_limits<double>::max());
    std::vector<double> ratios;
    LongRun last;
    for (auto _ : state) {
        for (int r = 0; r < k_LongRunRepeats; ++r) {
            const LongRun run = PlayLongRun(content);
            for (size_t m = 0; m < best.size(); ++m) best[m] = std::min(best[m], run.minuteMedian[m]);
            ratios.push_back(run.minuteMedian.back() / run.minuteMedian[2]);
            last.worstAllocs = std::max(last.worstAllocs, run.worstAllocs);
            last.distance = run.distance;
            last.rank = run.rank;
        }
    }
    const double third = best[2], lastMinute = best.back();
    // The dearest minute from the third on, against the third: growth shows here even when it
    // does not reach the last minute.
    const double worst = *std::max_element(best.begin() + 2, best.end());
    std::sort(ratios.begin(), ratios.end());
    state.counters["minute3_median_us"] = third;
    state.counters["minute30_median_us"] = lastMinute;
    state.counters["last_to_third"] = lastMinute / third;
    state.counters["worst_minute_to_third"] = worst / third;
    state.counters["repeat_ratio_min"] = ratios.front();
    state.counters["repeat_ratio_max"] = ratios.back();
    state.counters["worst_moving_frame_allocs"] = static_cast<double>(last.worstAllocs);
    state.counters["distance"] = last.distance;
    state.counters["rank"] = last.rank;
    state.counters["alloc_hook"] = AllocCounter::IsHooked() ? 1 : 0;
}
BENCHMARK(BM_ThirtyMinuteRun)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trilane

BENCHMARK_MAIN();
