// Frame-loop cost with many live objects: nanoseconds per active object per frame, and heap
// allocations per frame once the loop is warm (the figure to reach is 0). The second argument adds
// inactive objects, as pools hold them: the cost per active object should not change.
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
    const int pooled = static_cast<int>(state.range(1));
    Engine& engine = Engine::Get();
    engine.Reset();
    const int64_t total = objects + pooled;
    for (int64_t i = 0; i < total; ++i) {
        GameObject* o = GameObject::Create("o");
        o->AddComponent<Spinner>();
        // `objects` of them active, spread evenly among the inactive ones as a run's pools are.
        if ((i * objects) / total == ((i + 1) * objects) / total) o->SetActive(false);
    }
    for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60.0f);  // past Start and first-frame growth

    const uint64_t before = AllocCounter::ThreadAllocations();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        ++frames;
    }
    const uint64_t allocs = AllocCounter::ThreadAllocations() - before;
    state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(frames) * objects,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
    state.counters["alloc_hook"] = AllocCounter::IsHooked() ? 1 : 0;
    engine.Reset();
}
BENCHMARK(BM_FrameLoop)->Args({2000, 0})->Args({2000, 8000})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trilane

BENCHMARK_MAIN();
