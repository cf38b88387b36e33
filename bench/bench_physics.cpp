// One physics stage plus one magnet-style box query per frame, on a track of 300 coin spheres and
// 30 obstacle boxes spread over 150 units, with a trigger box running along it and 1% of the
// colliders moving each frame. Reports microseconds per frame and heap allocations per frame
// (the target is 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/core/AllocCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace trilane {
namespace {

constexpr float k_TrackLength = 150.0f;
constexpr int k_Coins = 300;
constexpr int k_Obstacles = 30;

struct Track {
    Transform* runner = nullptr;
    std::vector<Transform*> movable;
    std::vector<Vector3> home;
    int frame = 0;

    void Build() {
        Engine::Get().Reset();
        for (int i = 0; i < k_Coins; ++i) {
            GameObject* coin = GameObject::Create("coin");
            coin->SetLayer(LayerMask::k_Collectable);
            auto* s = coin->AddComponent<SphereCollider>();
            s->radius = 0.5f;
            s->isTrigger = true;
            const float z = k_TrackLength * static_cast<float>(i / 3) / (k_Coins / 3);
            coin->transform()->SetPosition({static_cast<float>(i % 3 - 1), 0.5f, z});
            Add(coin->transform());
        }
        for (int i = 0; i < k_Obstacles; ++i) {
            GameObject* block = GameObject::Create("obstacle");
            block->SetLayer(LayerMask::k_Obstacle);
            block->AddComponent<BoxCollider>()->size = {1.0f, 1.0f, 0.5f};
            block->transform()->SetPosition({static_cast<float>(i % 3 - 1), 0.5f, 2.5f + 5.0f * i + 0.75f});
            Add(block->transform());
        }
        GameObject* body = GameObject::Create("runner");
        auto* box = body->AddComponent<BoxCollider>();
        box->size = {0.5f, 2.0f, 0.5f};
        box->isTrigger = true;
        runner = body->transform();
    }
    void Add(Transform* t) {
        movable.push_back(t);
        home.push_back(t->position());
    }
    // 1% of the track's colliders sway sideways; the runner moves on every frame.
    void Frame() {
        ++frame;
        const int n = static_cast<int>(movable.size());
        const int movers = (n + 99) / 100;
        for (int k = 0; k < movers; ++k) {
            const int i = (frame * movers + k) % n;
            const float sway = (frame & 1) ? 0.3f : -0.3f;
            movable[static_cast<size_t>(i)]->SetPosition(home[static_cast<size_t>(i)] + Vector3(sway, 0, 0));
        }
        const float z = static_cast<float>(frame % 1500) * (k_TrackLength / 1500.0f);
        runner->SetPosition({static_cast<float>((frame / 200) % 3 - 1), 1.0f, z});
    }
};

// Takes coins it touches off the track and puts them back a second later, as the coin pool does.
class Collector : public Component {
    TRILANE_COMPONENT(Collector)
public:
    void OnTriggerEnter(Collider& other) override {
        if (other.layer() != LayerMask::k_Collectable || m_Count == k_Slots) return;
        other.gameObject()->SetActive(false);
        m_Taken[(m_First + m_Count++) % k_Slots] = {other.gameObject(), Time::frameCount() + 30};
    }
    void Update() override {
        while (m_Count > 0 && m_Taken[m_First].due <= Time::frameCount()) {
            m_Taken[m_First].coin->SetActive(true);
            m_First = (m_First + 1) % k_Slots;
            --m_Count;
            ++pickups;
        }
    }
    int pickups = 0;

private:
    static constexpr int k_Slots = 64;
    struct Taken {
        GameObject* coin;
        int due;
    };
    Taken m_Taken[k_Slots] = {};
    int m_First = 0, m_Count = 0;
};

void Report(benchmark::State& state, int64_t frames, double microseconds, uint64_t allocations) {
    const double n = static_cast<double>(frames ? frames : 1);
    state.counters["us_per_frame"] = microseconds / n;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["colliders"] = static_cast<double>(PhysicsWorld::Get().colliderCount());
    state.counters["pairs"] = static_cast<double>(PhysicsWorld::Get().pairCount());
}

void BM_PhysicsFrame(benchmark::State& state) {
    Track track;
    track.Build();
    Collider* results[20];
    int found = 0;
    auto frame = [&] {
        track.Frame();
        PhysicsWorld::Get().Step();
        found += Physics::OverlapBoxNonAlloc(track.runner->position(), {2.5f, 1.0f, 2.5f}, results, 20,
                                             LayerMask::Bit(LayerMask::k_Collectable), track.runner->rotation());
    };
    // Two laps, so that the broad phase and Bullet's recycled memory reach their steady state.
    for (int i = 0; i < 3000; ++i) frame();
    const uint64_t before = AllocCounter::ThreadAllocations();
    const auto start = std::chrono::steady_clock::now();
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    const uint64_t allocations = AllocCounter::ThreadAllocations() - before;
    benchmark::DoNotOptimize(found);
    Report(state, frames, elapsed.count(), allocations);
    Engine::Get().Reset();
}
BENCHMARK(BM_PhysicsFrame);

// The lane test of collectible placement: sphere checks against the obstacle layer, as a new
// segment makes them (three lanes every 1.5 units of a 30-unit segment).
void BM_LaneChecksPerSegment(benchmark::State& state) {
    Track track;
    track.Build();
    for (int i = 0; i < 100; ++i) {
        track.Frame();
        PhysicsWorld::Get().Step();
    }
    int blocked = 0;
    const uint64_t before = AllocCounter::ThreadAllocations();
    int64_t segments = 0;
    for (auto _ : state) {
        const float start = static_cast<float>(segments % 5) * 30.0f;
        for (float d = 0; d < 30.0f; d += 1.5f)
            for (int lane = 0; lane < 3; ++lane)
                blocked += Physics::CheckSphere({lane - 1.0f, 0.5f, start + d}, 0.4f, 0x200) ? 1 : 0;
        ++segments;
    }
    benchmark::DoNotOptimize(blocked);
    state.counters["allocs_per_segment"] =
        static_cast<double>(AllocCounter::ThreadAllocations() - before) / static_cast<double>(segments ? segments : 1);
    Engine::Get().Reset();
}
BENCHMARK(BM_LaneChecksPerSegment);

// The same track run through whole engine frames, with coins picked up (deactivated, so they
// leave the world) and put back (rejoining it) as the run goes on.
void BM_PhysicsFrameWithPickups(benchmark::State& state) {
    Track track;
    track.Build();
    auto* collector = track.runner->gameObject()->AddComponent<Collector>();
    Collider* results[20];
    int found = 0;
    auto frame = [&] {
        track.Frame();
        Engine::Get().Step(1.0f / 30.0f);
        found += Physics::OverlapBoxNonAlloc(track.runner->position(), {2.5f, 1.0f, 2.5f}, results, 20,
                                             LayerMask::Bit(LayerMask::k_Collectable), track.runner->rotation());
    };
    for (int i = 0; i < 3000; ++i) frame();
    const int pickupsBefore = collector->pickups;
    const uint64_t before = AllocCounter::ThreadAllocations();
    const auto start = std::chrono::steady_clock::now();
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    const uint64_t allocations = AllocCounter::ThreadAllocations() - before;
    benchmark::DoNotOptimize(found);
    Report(state, frames, elapsed.count(), allocations);
    state.counters["pickups_per_frame"] =
        static_cast<double>(collector->pickups - pickupsBefore) / static_cast<double>(frames ? frames : 1);
    Engine::Get().Reset();
}
BENCHMARK(BM_PhysicsFrameWithPickups);

}  // namespace
}  // namespace trilane

BENCHMARK_MAIN();
