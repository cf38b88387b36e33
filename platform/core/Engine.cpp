/*
 * Holds the single engine, its hook lists and the calls that reach the whole object world: pause,
 * quit and reset. The state lives in EngineImpl, which EngineState hands to the rest of the
 * engine, so the free functions and the Engine methods work on the same lists.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/EngineInternal.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/core/Time.h"

namespace trilane {

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

// The survivors scene is kept outside the scenes list, so code that covers the whole world has to
// visit both, as Reset and ForEachLiveRoot do.
Engine::Engine() : m_Impl(std::make_unique<EngineImpl>()) {
    m_Impl->survivors = std::make_unique<Scene>("DontDestroyOnLoad");
}

EngineImpl& EngineState() { return *Engine::Get().m_Impl; }

size_t Engine::liveComponentCount() const { return m_Impl->live.size(); }

int Engine::AddHook(FrameStage stage, Hook hook) {
    // Stage and pause hooks draw on one counter, so RemoveHook can search every list with an id
    // and take out only the hook meant.
    int id = m_Impl->nextHookId++;
    m_Impl->hooks[static_cast<int>(stage)].push_back({id, std::move(hook)});
    return id;
}

int Engine::AddPauseHook(PauseHook hook) {
    int id = m_Impl->nextHookId++;
    m_Impl->pauseHooks.push_back({id, std::move(hook)});
    return id;
}

void Engine::RemoveHook(int id) {
    for (auto& list : m_Impl->hooks) std::erase_if(list, [id](const EngineImpl::HookEntry& e) { return e.id == id; });
    std::erase_if(m_Impl->pauseHooks, [id](const EngineImpl::PauseHookEntry& e) { return e.id == id; });
}

void Engine::SendApplicationPause(bool paused) {
    for (size_t i = 0; i < m_Impl->pauseHooks.size(); ++i) m_Impl->pauseHooks[i].hook(paused);
    auto& live = m_Impl->live;
    // Walked by index with the size read anew each time, as a callback may lengthen the list;
    // entries can be null.
    for (size_t i = 0; i < live.size(); ++i) {
        Component* c = live[i];
        if (c && c->isActiveAndEnabled())
            Guarded("OnApplicationPause", c, [c, paused] { c->OnApplicationPause(paused); });
    }
}

void Engine::SendApplicationQuit() {
    auto& live = m_Impl->live;
    for (size_t i = 0; i < live.size(); ++i) {
        Component* c = live[i];
        if (c && c->isActiveAndEnabled()) Guarded("OnApplicationQuit", c, [c] { c->OnApplicationQuit(); });
    }
}

void Engine::Reset() {
    ++m_ResetCount;
    EngineImpl& d = *m_Impl;
    d.pendingLoads.clear();
    d.pendingUnloads.clear();
    d.completeNextFrame.clear();
    d.batch.clear();
    d.batchDepth = 0;
    // Objects go first, while the lists their OnDisable and OnDestroy may still use are intact.
    // Each DestroyNow detaches its root, which shortens the list until the loop ends.
    for (auto& scene : d.scenes)
        while (scene->rootCount() > 0) d.DestroyNow(scene->root(scene->rootCount() - 1));
    while (d.survivors->rootCount() > 0) d.DestroyNow(d.survivors->root(d.survivors->rootCount() - 1));
    d.FlushDestroys();
    d.delayedDestroys.clear();
    d.FlushDestroys();
    d.scenes.clear();
    d.activeScene = nullptr;
    // A coroutine handle does not own its frame, so clearing the list alone would leak the frames
    // that are left.
    for (auto& r : d.routines)
        if (r.handle) r.handle.destroy();
    d.routines.clear();
    d.invokes.clear();
    d.live.clear();
    d.startQueue.Clear();
    d.updating.Clear();
    d.lateUpdating.Clear();
    Time::Reset();
}

// A true from fn ends the whole walk, including the survivors, which come after the scenes.
void detail::ForEachLiveRoot(const std::function<bool(GameObject*)>& fn) {
    auto& d = EngineState();
    for (auto& scene : d.scenes)
        for (size_t i = 0; i < scene->rootCount(); ++i)
            if (fn(scene->root(i))) return;
    for (size_t i = 0; i < d.survivors->rootCount(); ++i)
        if (fn(d.survivors->root(i))) return;
}

}  // namespace trilane
