// The run state's per-frame work (HUD read-outs, hearts, countdown, power-up pass): heap
// allocations per tick once a run is under way with a power-up active (the figure to reach is 0),
// and its cost.
#include <benchmark/benchmark.h>

#include "game/character/CharacterInputController.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "game/track/Coin.h"
#include "game/track/TrackManager.h"
#include "game/track/TrackSegment.h"
#include "platform/core/AllocCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "scenes/RunScreen.h"
#include "scenes/RunWorld.h"

namespace trilane {
namespace {

// The smallest consumable the benchmark can switch on: both prices are zero, and it overrides
// nothing that would add work of its own.
class LongPowerup : public Consumable {
    TRILANE_COMPONENT(LongPowerup)
public:
    ConsumableType GetConsumableType() const override { return ConsumableType::COIN_MAG; }
    std::string GetConsumableName() const override { return "Long"; }
    int GetPrice() const override { return 0; }
    int GetPremiumCost() const override { return 0; }
};

void BM_RunStateTick(benchmark::State& state) {
    Engine& engine = Engine::Get();
    // The benchmark library may call this function several times while it settles on an iteration
    // count, so each call starts from a reset engine and builds its own world.
    engine.Reset();
    auto runner = GameObject::CreateTemplate("Runner");
    auto* character = runner->AddComponent<Character>();
    auto coin = GameObject::CreateTemplate("Coin");
    coin->AddComponent<Coin>();
    auto segment = GameObject::CreateTemplate("Segment");
    GameObject* path = segment->CreateTemplateChild("Path");
    path->CreateTemplateChild("Start");
    path->CreateTemplateChild("End")->transform()->SetLocalPosition(Vector3(0, 0, 20));
    // Like character above, piece is a raw pointer into a template that a local holds, so runner,
    // coin and segment must live until the loop is over.
    auto* piece = segment->AddComponent<TrackSegment>();
    piece->pathParent = path->transform();
    auto theme = std::make_shared<ThemeData>();
    theme->zones.push_back(ThemeZone{1000000, {piece}});
    theme->collectiblePrefab = coin.get();

    TrackManager* track = nullptr;
    GameState* run = nullptr;
    SceneManager::Register("run-state-bench", [&](Scene& scene) {
        track = BuildRunWorld(scene);
        LifecycleBatch batch;
        GameObject* root = GameObject::Create("GameManager");
        auto* manager = root->AddComponent<GameManager>();
        run = GameObject::Create("GameState", root->transform())->AddComponent<GameState>();
        run->trackManager = track;
        run->runCharacter = character;
        run->runTheme = theme;
        BuildRunScreen(*run);
        manager->states = {run};
    });
    SceneManager::LoadSceneImmediate("run-state-bench");
    CharacterInputController* controller = track->characterController.get();
    for (int i = 0; i < 90; ++i) engine.Step(1.0f / 30.0f);  // past the countdown
    auto* powerup = GameObject::Create("Powerup")->AddComponent<LongPowerup>();
    powerup->duration = 1e9f;
    controller->UseConsumable(powerup);
    for (int i = 0; i < 5; ++i) engine.Step(1.0f / 30.0f);  // the icon is made and started

    uint64_t allocs = 0;
    int64_t ticks = 0;
    for (auto _ : state) {
        // Gives the run a new coin count each tick, from 0 to 999 and then 0 again at tick 1000.
        // It comes before the counter is read, so its own allocations are left out of the sum,
        // though its time is part of the cost.
        controller->SetCoins(static_cast<int>(ticks % 1000));
        const uint64_t before = AllocCounter::ThreadAllocations();
        // Called directly rather than through engine.Step, so the rest of the frame's work stays
        // out of the figures.
        run->Tick();
        allocs += AllocCounter::ThreadAllocations() - before;
        ++ticks;
    }
    state.counters["allocs_per_tick"] = ticks ? static_cast<double>(allocs) / static_cast<double>(ticks) : 0.0;
    // At 0 the allocation counter is not linked in, and an allocs_per_tick of 0 then proves
    // nothing.
    state.counters["alloc_hook"] = AllocCounter::IsHooked() ? 1 : 0;
    engine.Reset();
    // The pool is class-wide and would otherwise outlast the local coin template.
    Coin::coinPool.reset();
}
BENCHMARK(BM_RunStateTick)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace trilane

BENCHMARK_MAIN();
