// Frame-loop cost with many live objects: nanoseconds per object per frame, and heap
// allocations per frame once the loop is warm (the figure to reach is 0).
#include <benchmark/benchmark.h>

#include "platform/core/AllocCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace trilane {
namespace {

class Spinner : public Component {
    TRILANE_COMPONENT(Spinner)
public:
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

void BM_FrameLoop(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Engine& engine = Engine::Get();
    engine.Reset();
    for (int i = 0; i < objects; ++i) GameObject::Create("o")->AddComponent<Spinner>();
    for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60.0f);  // past Start and first-frame growth

    const uint64_t before = AllocCounter::ThreadAllocations();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        ++frames;
    }
    const uint64_t allocs = AllocCounter::ThreadAllocations() - before;
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(frames) * objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
    state.counters["alloc_hook"] = AllocCounter::IsHooked() ? 1 : 0;
    engine.Reset();
}
BENCHMARK(BM_FrameLoop)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trilane

BENCHMARK_MAIN();
