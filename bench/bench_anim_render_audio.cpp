// Frame cost and steady-state allocations of the animation, particle, render and audio steps
// with a run's worth of characters, effects, renderers and sounds; and the master limiter's share
// of the sound device's callback.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MasterLimiter.h"
#include "platform/core/AllocCounter.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"

namespace trilane {
namespace {

// Run is entered from Idle through Moving, the one parameter BuildScene sets. Nothing in this
// benchmark sets Jumping or Hit, so the Jump and Hit states only add to the size of the graph.
std::shared_ptr<AnimatorController> RunnerController() {
    using Mode = AnimatorConditionMode;
    using Type = AnimatorControllerParameterType;
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Moving", Type::Bool);
    c->AddParameter("Jumping", Type::Bool);
    c->AddParameter("Hit", Type::Trigger);
    c->AddParameter("JumpSpeed", Type::Float).defaultFloat = 1;
    c->AddState("Idle", "idle", 2, true);
    c->AddState("Run", "run", 0.6f, true).pose.bob = 0.1f;
    c->AddState("Jump", "jump", 1, false).speedParameter = "JumpSpeed";
    c->AddState("Hit", "hit", 0.5f, false);
    c->AddAnyStateTransition("Hit").AddCondition(Mode::If, "Hit");
    // The only transition without a condition: the exit time alone ends Hit, so no flag has to be
    // cleared to get back to Run.
    c->AddTransition("Hit", "Run").hasExitTime = true;
    c->AddTransition("Idle", "Run").AddCondition(Mode::If, "Moving");
    c->AddTransition("Run", "Jump").AddCondition(Mode::If, "Jumping");
    c->AddTransition("Jump", "Run").AddCondition(Mode::IfNot, "Jumping");
    return c;
}

// Adds one camera and count identical objects to the engine, which the caller has just reset. The
// controller, mesh, material and clip are shared by all of them, so a larger count adds
// components, not assets.
void BuildScene(int count) {
    auto controller = RunnerController();
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->triangles = {0, 1, 2};
    auto material = std::make_shared<Material>();
    auto clip = AudioClip::Create("stem", 44100 * 2, 1, 44100);
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Thing");
        // Lives until the end of the iteration, so it spans both the adding of the components and
        // the setting of their fields.
        LifecycleBatch batch;
        auto* a = go->AddComponent<Animator>();
        a->controller = controller;
        a->SetBool("Moving", true);
        auto* p = go->AddComponent<ParticleSystem>();
        p->emissionRate = 30;
        go->AddComponent<MeshFilter>()->sharedMesh = mesh;
        go->AddComponent<MeshRenderer>()->sharedMaterials = {material};
        auto* s = go->AddComponent<AudioSource>();
        s->clip = clip;
        // The clip lasts 88200 / 44100 = 2 s, while the warm-up alone simulates 300 / 30 = 10 s;
        // without looping it would be over before the timing starts.
        s->loop = true;
    }
}

// The library may call this several times while it settles on an iteration count, so each call
// resets the engine and builds its own scene.
void BM_AnimRenderAudioFrame(benchmark::State& state) {
    Debug::SetEcho(false);
    Application::SetHeadless(true);
    Engine::Get().Reset();
    Graphics::SetRenderer(std::make_unique<NullRenderer>());
    BuildScene(static_cast<int>(state.range(0)));
    for (int i = 0; i < 300; ++i) Engine::Get().Step(1.0f / 30.0f);  // reach the working sizes
    uint64_t frames = 0;
    // Read after the warm-up, so that buffers growing to their working size are not charged to the
    // measured frames.
    const uint64_t before = AllocCounter::ThreadAllocations();
    for (auto _ : state) {
        Engine::Get().Step(1.0f / 30.0f);
        ++frames;
    }
    const uint64_t allocations = AllocCounter::ThreadAllocations() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // An allocation count of zero means something only when this reads 1.
    state.counters["hooked"] = AllocCounter::IsHooked() ? 1 : 0;
    // The scene goes while its renderer is still set, the order RunHeadless keeps too.
    Engine::Get().Reset();
    Graphics::SetRenderer(nullptr);
}
BENCHMARK(BM_AnimRenderAudioFrame)->Arg(1)->Arg(50)->Arg(200);

// One device buffer per iteration: 1024 stereo frames at 44.1 kHz (23 ms of sound), loud enough
// that the limiter works all the time.
void BM_MasterLimiterBuffer(benchmark::State& state) {
    constexpr int k_Frames = 1024;
    MasterLimiter limiter(44100, 2);
    std::vector<float> loud(2 * k_Frames), buffer(2 * k_Frames);
    // The peak of 1.5 lies above full scale. The index runs over interleaved samples, so a channel
    // advances 0.1 rad per frame, a tone of about 700 Hz.
    for (size_t i = 0; i < loud.size(); ++i) loud[i] = 1.5f * std::sin(0.05f * static_cast<float>(i));
    uint64_t buffers = 0;
    const uint64_t before = AllocCounter::ThreadAllocations();
    for (auto _ : state) {
        // Process works in place; without a fresh copy the next pass would be fed already limited
        // sound. The copy is part of the measured time.
        std::copy(loud.begin(), loud.end(), buffer.begin());
        limiter.Process(buffer.data(), k_Frames);
        benchmark::DoNotOptimize(buffer.data());
        ++buffers;
    }
    const uint64_t allocations = AllocCounter::ThreadAllocations() - before;
    state.counters["allocs_per_buffer"] = static_cast<double>(allocations) / static_cast<double>(buffers);
    state.counters["hooked"] = AllocCounter::IsHooked() ? 1 : 0;
}
BENCHMARK(BM_MasterLimiterBuffer);

}  // namespace
}  // namespace trilane

// Defines main, so it has to stand outside the namespaces.
BENCHMARK_MAIN();
