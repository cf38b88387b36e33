#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/EngineInternal.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/core/Time.h"

namespace trilane {
namespace {

uint64_t Key(ObjectHandle h) { return (static_cast<uint64_t>(h.index) << 32) | h.generation; }

}  // namespace

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

Engine::Engine() : m_Impl(std::make_unique<EngineImpl>()) {
    m_Impl->survivors = std::make_unique<Scene>("DontDestroyOnLoad");
}

size_t Engine::liveComponentCount() const { return m_Impl->live.size(); }

// ---------------------------------------------------------------- frame loop

void Engine::Step(float unscaledStep) { Step(unscaledStep, Time::realtimeSinceStartup() + unscaledStep); }

void Engine::Step(float unscaledStep, float realtime) {
    EngineImpl& d = *m_Impl;
    m_InFrame = true;
    d.RunHooks(FrameStage::Input);
    Time::BeginFrame(unscaledStep, realtime);
    d.ProcessSceneLoads();
    d.RunStarts();
    d.RunHooks(FrameStage::Physics);
    d.RunUpdates(false);
    d.RunRoutines();
    d.RunInvokes();
    d.RunHooks(FrameStage::Animation);
    d.RunHooks(FrameStage::Tweens);
    d.RunUpdates(true);
    d.FlushDestroys();
    d.RunHooks(FrameStage::Render);
    m_InFrame = false;
}

int Engine::AddHook(FrameStage stage, Hook hook) {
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

void EngineImpl::RunHooks(FrameStage stage) {
    auto& list = hooks[static_cast<int>(stage)];
    for (size_t i = 0; i < list.size(); ++i) list[i].hook();
}

void EngineImpl::RunStarts() {
    // What Start creates or enables starts next frame.
    startQueue.Walk(nextOrder, [this](Component* c) {
        if (c->m_Destroying || c->m_Started || !c->isActiveAndEnabled()) return;
        c->m_Started = true;
        startQueue.Remove(c);
        Guarded("Start", c, [c] { c->Start(); });
    });
}

void EngineImpl::RunUpdates(bool late) {
    updating.Walk(nextOrder, [late](Component* c) {
        if (!c->m_Started || !c->isActiveAndEnabled()) return;
        if (late)
            Guarded("LateUpdate", c, [c] { c->LateUpdate(); });
        else
            Guarded("Update", c, [c] { c->Update(); });
    });
}

void Engine::SendApplicationPause(bool paused) {
    for (size_t i = 0; i < m_Impl->pauseHooks.size(); ++i) m_Impl->pauseHooks[i].hook(paused);
    auto& live = m_Impl->live;
    for (size_t i = 0; i < live.size(); ++i) {
        Component* c = live[i];
        if (c && c->isActiveAndEnabled()) Guarded("OnApplicationPause", c, [c, paused] { c->OnApplicationPause(paused); });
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
    for (auto& scene : d.scenes)
        while (scene->rootCount() > 0) d.DestroyNow(scene->root(scene->rootCount() - 1));
    while (d.survivors->rootCount() > 0) d.DestroyNow(d.survivors->root(d.survivors->rootCount() - 1));
    d.FlushDestroys();
    d.delayedDestroys.clear();
    d.FlushDestroys();
    d.scenes.clear();
    d.activeScene = nullptr;
    for (auto& r : d.routines)
        if (r.handle) r.handle.destroy();
    d.routines.clear();
    d.invokes.clear();
    d.live.clear();
    d.startQueue.Clear();
    d.updating.Clear();
    Time::Reset();
}

// ---------------------------------------------------------------- lifecycle

void Engine::BeginBatch() { ++m_Impl->batchDepth; }

void Engine::EndBatch() {
    if (m_Impl->batchDepth > 0 && --m_Impl->batchDepth == 0) m_Impl->EndBatchNow();
}

void EngineImpl::EndBatchNow() {
    // The engine's buffers between batches, so that a batch stops allocating once they have grown;
    // a batch ended inside one of these calls uses its own.
    std::vector<Component*> ownPending;
    std::vector<ObjectHandle> ownHandles;
    const bool outermost = endBatchDepth++ == 0;
    std::vector<Component*>& pending = outermost ? batchPending : ownPending;
    std::vector<ObjectHandle>& handles = outermost ? batchHandles : ownHandles;
    pending.clear();
    handles.clear();
    pending.swap(batch);
    for (Component* c : pending) {
        c->m_InBatch = false;
        handles.push_back(c->handle());
    }
    // All Awakes first, so that OnEnable can rely on every component of the tree being awake.
    for (const ObjectHandle& h : handles) {
        auto* c = static_cast<Component*>(Object::Resolve(h));
        if (!c || c->m_Destroying || c->m_Awoken || !c->gameObject()->activeInHierarchy() || !c->gameObject()->isLive())
            continue;
        c->m_Awoken = true;
        Register(c);
        Guarded("Awake", c, [c] { c->Awake(); });
    }
    for (const ObjectHandle& h : handles) {
        auto* c = static_cast<Component*>(Object::Resolve(h));
        if (!c || !c->m_Awoken || c->m_EnableCalled || !c->isActiveAndEnabled()) continue;
        SetEnableCalled(c, true);
        Guarded("OnEnable", c, [c] { c->OnEnable(); });
    }
    pending.clear();
    handles.clear();
    --endBatchDepth;
}

void EngineImpl::Activate(Component* c) {
    if (c->m_Destroying || c->typeId() == Transform::StaticTypeId()) return;
    GameObject* go = c->gameObject();
    if (!go->isLive() || !go->activeInHierarchy()) return;
    if (batchDepth > 0) {
        if (!c->m_InBatch) {
            c->m_InBatch = true;
            batch.push_back(c);
        }
        return;
    }
    if (c->m_InBatch) return;
    if (!c->m_Awoken) {
        c->m_Awoken = true;
        Register(c);
        Guarded("Awake", c, [c] { c->Awake(); });
    }
    if (c->m_Enabled && !c->m_EnableCalled && c->isActiveAndEnabled()) {
        SetEnableCalled(c, true);
        Guarded("OnEnable", c, [c] { c->OnEnable(); });
    }
}

void EngineImpl::Disable(Component* c, bool objectDeactivated) {
    if (objectDeactivated) StopRoutinesOf(c->handle());
    if (!c->m_EnableCalled) return;
    SetEnableCalled(c, false);
    Guarded("OnDisable", c, [c] { c->OnDisable(); });
}

void EngineImpl::SetEnableCalled(Component* c, bool called) {
    c->m_EnableCalled = called;
    if (called) {
        updating.Insert(c);
        if (!c->m_Started) startQueue.Insert(c);
    } else {
        updating.Remove(c);
        startQueue.Remove(c);
    }
}

void EngineImpl::Register(Component* c) {
    if (c->m_Registered) return;
    c->m_Registered = true;
    c->m_Order = nextOrder++;
    live.push_back(c);
    // Every registered component, and as many emptied slots, fit: the lists grow here, in a frame
    // that creates components anyway, and never when a pooled object comes back.
    updating.Reserve(2 * live.capacity());
    startQueue.Reserve(2 * live.capacity());
}

void EngineImpl::Unregister(Component* c) {
    c->m_Registered = false;
    std::replace(live.begin(), live.end(), c, static_cast<Component*>(nullptr));
    startQueue.Remove(c);
    updating.Remove(c);
    std::replace(batch.begin(), batch.end(), c, static_cast<Component*>(nullptr));
    std::erase(batch, nullptr);
    liveDirty = true;
}

void EngineImpl::TreeBecameLive(GameObject* root) {
    // Activation state of a tree that was dormant is computed afresh.
    root->RefreshActive(root->parent() ? root->parent()->activeInHierarchy() : true);
    // The engine's buffer between trees, like destroyTree.
    std::vector<GameObject*> ownStack;
    const bool outermost = liveDepth++ == 0;
    std::vector<GameObject*>& stack = outermost ? liveStack : ownStack;
    stack.clear();
    stack.push_back(root);
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        if (!go->activeInHierarchy()) continue;
        for (const auto& c : go->components()) Activate(c.get());
        for (size_t i = go->childCount(); i-- > 0;) stack.push_back(go->child(i));
    }
    --liveDepth;
}

void Renew(GameObject* pooled) {
    if (!pooled) return;
    if (pooled->activeInHierarchy()) {
        Debug::LogError("Renew: \"" + pooled->name() + "\" is active; only a pooled, inactive object can be renewed");
        return;
    }
    Engine::Get().impl().RenewTree(pooled);
}

void EngineImpl::RenewTree(GameObject* go) {
    // The walk of CloneTree and TreeBecameLive, so that ids and orders rank as a new copy's would.
    go->TakeNewInstanceId();
    for (const auto& c : go->components()) {
        Component* comp = c.get();
        comp->TakeNewInstanceId();
        if (!comp->m_Registered) continue;
        // Inactive, so in neither ordered list: the new order is free to take.
        comp->m_Order = nextOrder++;
        comp->m_Started = false;
    }
    for (size_t i = 0; i < go->childCount(); ++i) RenewTree(go->child(i));
}

// ---------------------------------------------------------------- destruction

void Destroy(GameObject* object, float delay) {
    if (object) Engine::Get().impl().QueueDestroy(object, delay);
}
void Destroy(Component* component, float delay) {
    if (component) Engine::Get().impl().QueueDestroy(component, delay);
}
void DestroyImmediate(GameObject* object) {
    if (!object) return;
    auto& d = Engine::Get().impl();
    d.DestroyNow(object);
    d.CompactLists();
    d.graveyard.clear();
}

void EngineImpl::QueueDestroy(Object* target, float delay) {
    if (delay > 0)
        delayedDestroys.push_back({target->handle(), Time::timeAsDouble() + delay});
    else
        destroyQueue.push_back(target->handle());
}

void EngineImpl::DestroyNow(GameObject* go) {
    if (go->m_Destroying) return;
    std::vector<GameObject*> nested;
    std::vector<GameObject*>& tree = destroyDepth == 0 ? destroyTree : nested;
    ++destroyDepth;
    tree.clear();
    tree.push_back(go);
    for (size_t i = 0; i < tree.size(); ++i) {
        tree[i]->m_Destroying = true;
        for (const auto& child : tree[i]->m_Children) tree.push_back(child.get());
    }
    for (GameObject* g : tree)
        for (const auto& c : g->m_Components) {
            c->m_Destroying = true;
            StopRoutinesOf(c->handle());
            CancelInvokes(c->handle(), nullptr);
        }
    for (GameObject* g : tree)
        for (const auto& c : g->m_Components) {
            Component* comp = c.get();
            if (comp->m_EnableCalled) {
                SetEnableCalled(comp, false);
                Guarded("OnDisable", comp, [comp] { comp->OnDisable(); });
            }
        }
    for (GameObject* g : tree)
        for (const auto& c : g->m_Components) {
            Component* comp = c.get();
            if (comp->m_Awoken) Guarded("OnDestroy", comp, [comp] { comp->OnDestroy(); });
        }
    tree.clear();
    --destroyDepth;
    liveDirty = true;
    graveyard.push_back(go->DetachSelf());
    go->SetHomeScene(nullptr);
}

void EngineImpl::DestroyComponentNow(Component* c) {
    if (c->m_Destroying || c->typeId() == Transform::StaticTypeId()) return;
    c->m_Destroying = true;
    StopRoutinesOf(c->handle());
    CancelInvokes(c->handle(), nullptr);
    if (c->m_EnableCalled) {
        SetEnableCalled(c, false);
        Guarded("OnDisable", c, [c] { c->OnDisable(); });
    }
    if (c->m_Awoken) Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
    auto& list = c->gameObject()->m_Components;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            componentGraveyard.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    liveDirty = true;
}

void EngineImpl::FlushDestroys() {
    if (!delayedDestroys.empty()) {
        const double now = Time::timeAsDouble();
        for (size_t i = 0; i < delayedDestroys.size();) {
            if (delayedDestroys[i].due <= now) {
                destroyQueue.push_back(delayedDestroys[i].target);
                delayedDestroys[i] = delayedDestroys.back();
                delayedDestroys.pop_back();
            } else {
                ++i;
            }
        }
    }
    for (size_t i = 0; i < pendingUnloads.size(); ++i) UnloadNow(pendingUnloads[i].scene);
    for (auto& u : pendingUnloads) completeNextFrame.push_back(u.op);
    pendingUnloads.clear();
    // OnDestroy may destroy more; the queue is read until it stays empty.
    for (size_t i = 0; i < destroyQueue.size(); ++i) {
        Object* o = Object::Resolve(destroyQueue[i]);
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o))
            DestroyNow(go);
        else if (auto* c = dynamic_cast<Component*>(o))
            DestroyComponentNow(c);
    }
    destroyQueue.clear();
    CompactLists();
    graveyard.clear();
    componentGraveyard.clear();
    if (routinesDirty) {
        std::erase_if(routines, [](RoutineEntry& r) {
            if (!r.finished || r.running) return false;
            if (r.handle) r.handle.destroy();
            return true;
        });
        routinesDirty = false;
    }
    if (invokesDirty) {
        std::erase_if(invokes, [](const InvokeEntry& e) { return e.cancelled; });
        invokesDirty = false;
    }
}

void EngineImpl::CompactLists() {
    if (!liveDirty) return;
    auto gone = [](Component* c) {
        if (!c) return true;
        if (c->m_Destroying) {
            c->m_Registered = false;
            return true;
        }
        return false;
    };
    std::erase_if(live, gone);
    liveDirty = false;
}

// ---------------------------------------------------------------- ordered component lists

std::vector<OrderedComponents::Entry>::iterator OrderedComponents::Find(uint64_t order) {
    return std::lower_bound(m_Items.begin(), m_Items.end(), order,
                            [](const Entry& e, uint64_t o) { return e.order < o; });
}

void OrderedComponents::Insert(Component* c) {
    auto it = Find(c->m_Order);
    if (it != m_Items.end() && it->order == c->m_Order) {
        if (!it->component) --m_Holes;
        it->component = c;
        return;
    }
    const auto at = static_cast<size_t>(it - m_Items.begin());
    m_Items.insert(it, Entry{c->m_Order, c});
    // The member the walk stands on moved one place on.
    if (m_Walking > 0 && at <= m_Cursor) ++m_Cursor;
}

void OrderedComponents::Remove(Component* c) {
    auto it = Find(c->m_Order);
    if (it == m_Items.end() || it->order != c->m_Order || it->component != c) return;
    it->component = nullptr;
    ++m_Holes;
    CompactIfSparse();
}

void OrderedComponents::CompactIfSparse() {
    if (m_Walking > 0 || m_Holes * 2 <= m_Items.size()) return;
    std::erase_if(m_Items, [](const Entry& e) { return e.component == nullptr; });
    m_Holes = 0;
}

// ---------------------------------------------------------------- routines

bool Coroutine::isRunning() const { return id && Engine::Get().impl().IsRoutineRunning(id); }

void Routine::promise_type::unhandled_exception() { LogCallbackFailure("Routine", Object::Resolve(owner)); }

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_Handle) m_Handle.destroy();
        m_Handle = o.m_Handle;
        o.m_Handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_Handle) m_Handle.destroy();
}

void detail::RoutineSuspend::await_suspend(Routine::Handle h) {
    wait.frame = Time::frameCount();
    if (wait.kind == RoutineWait::Kind::ScaledTime) wait.until += Time::timeAsDouble();
    if (wait.kind == RoutineWait::Kind::RealTime) wait.until += Time::realtimeSinceStartup();
    h.promise().wait = std::move(wait);
}

void detail::ChildRoutineSuspend::await_suspend(Routine::Handle h) {
    auto& impl = Engine::Get().impl();
    RoutineWait w;
    w.kind = RoutineWait::Kind::Routine;
    w.frame = Time::frameCount();
    h.promise().wait = w;
    const Coroutine child_id = impl.StartRoutineFor(h.promise().owner, child.Release());
    h.promise().wait.routine = child_id.id;
}

Coroutine EngineImpl::StartRoutine(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner->isActiveAndEnabled() && !(owner->gameObject() && owner->gameObject()->activeInHierarchy())) {
        Debug::LogError(std::string("Coroutine couldn't be started because the game object '") + owner->name() +
                        "' is inactive!");
        return {};
    }
    return StartRoutineFor(owner->handle(), routine.Release());
}

Coroutine EngineImpl::StartRoutineFor(ObjectHandle owner, Routine::Handle handle) {
    if (!handle) return {};
    handle.promise().owner = owner;
    const uint64_t id = nextRoutineId++;
    routines.push_back(RoutineEntry{handle, owner, id});
    Resume(routines.size() - 1);
    return Coroutine{id};
}

void EngineImpl::Resume(size_t index) {
    Routine::Handle h = routines[index].handle;
    routines[index].running = true;
    h.resume();
    // The vector may have grown while the routine ran.
    RoutineEntry& e = routines[index];
    e.running = false;
    if (h.done()) {
        e.finished = true;
        routinesDirty = true;
    }
}

void EngineImpl::StopRoutine(uint64_t id) {
    for (auto& r : routines)
        if (r.id == id) {
            r.finished = true;
            routinesDirty = true;
        }
}

void EngineImpl::StopRoutinesOf(ObjectHandle owner) {
    for (auto& r : routines)
        if (r.owner == owner && !r.finished) {
            r.finished = true;
            routinesDirty = true;
        }
}

bool EngineImpl::IsRoutineRunning(uint64_t id) const {
    for (const auto& r : routines)
        if (r.id == id) return !r.finished;
    return false;
}

void EngineImpl::RunRoutines() {
    const int frame = Time::frameCount();
    const double now = Time::timeAsDouble();
    const float real = Time::realtimeSinceStartup();
    const size_t n = routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& r = routines[i];
        if (r.finished || r.running) continue;
        auto* owner = static_cast<Component*>(Object::Resolve(r.owner));
        if (!owner || owner->m_Destroying) {
            r.finished = true;
            routinesDirty = true;
            continue;
        }
        const RoutineWait& w = r.handle.promise().wait;
        if (w.frame >= frame) continue;
        bool ready = true;
        switch (w.kind) {
            case RoutineWait::Kind::ScaledTime: ready = now >= w.until; break;
            case RoutineWait::Kind::RealTime: ready = real >= w.until; break;
            case RoutineWait::Kind::Until: ready = w.predicate(); break;
            case RoutineWait::Kind::While: ready = !w.predicate(); break;
            case RoutineWait::Kind::Routine: ready = !IsRoutineRunning(w.routine); break;
            case RoutineWait::Kind::Async: ready = !w.async || w.async->isDone(); break;
            default: break;
        }
        if (ready) Resume(i);
    }
    if (routinesDirty) {
        std::erase_if(routines, [](RoutineEntry& e) {
            if (!e.finished || e.running) return false;
            if (e.handle) e.handle.destroy();
            return true;
        });
        routinesDirty = false;
    }
}

// ---------------------------------------------------------------- invokes

void EngineImpl::AddInvoke(ObjectHandle owner, const std::string& name, float delay, float repeat,
                             std::function<void()> fn) {
    invokes.push_back(InvokeEntry{owner, name, Time::timeAsDouble() + std::max(0.0f, delay), repeat, std::move(fn)});
}

void EngineImpl::CancelInvokes(ObjectHandle owner, const std::string* name) {
    for (auto& e : invokes)
        if (e.owner == owner && (!name || e.name == *name) && !e.cancelled) {
            e.cancelled = true;
            invokesDirty = true;
        }
}

bool EngineImpl::IsInvoking(ObjectHandle owner, const std::string& name) const {
    for (const auto& e : invokes)
        if (!e.cancelled && e.owner == owner && e.name == name) return true;
    return false;
}

void EngineImpl::RunInvokes() {
    const double now = Time::timeAsDouble();
    const size_t n = invokes.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes[i].cancelled || invokes[i].due > now) continue;
        auto* owner = static_cast<Component*>(Object::Resolve(invokes[i].owner));
        if (!owner || owner->m_Destroying) {
            invokes[i].cancelled = true;
            invokesDirty = true;
            continue;
        }
        // The call may add invokes; keep a copy of the function while it runs.
        std::function<void()> fn = invokes[i].fn;
        if (invokes[i].repeat > 0) {
            invokes[i].due += invokes[i].repeat;
        } else {
            invokes[i].cancelled = true;
            invokesDirty = true;
        }
        Guarded("Invoke", owner, [&fn] { fn(); });
    }
    if (invokesDirty) {
        std::erase_if(invokes, [](const InvokeEntry& e) { return e.cancelled; });
        invokesDirty = false;
    }
}

// ---------------------------------------------------------------- Instantiate

namespace {

class RemapVisitor final : public NullFieldVisitor {
public:
    // map: (source handle key, copy) sorted by key.
    explicit RemapVisitor(const std::vector<EngineImpl::CopyEntry>& map) : m_Map(map) {}
    void VisitRef(const char*, RefBase& ref, const std::type_info&, RefAccepts) override {
        const uint64_t key = Key(ref.handle());
        auto it = std::lower_bound(m_Map.begin(), m_Map.end(), key,
                                   [](const EngineImpl::CopyEntry& e, uint64_t k) { return e.key < k; });
        if (it != m_Map.end() && it->key == key) ref.SetObject(it->copy);
    }

private:
    const std::vector<EngineImpl::CopyEntry>& m_Map;
};

}  // namespace

struct InstantiateAccess {
    using Map = std::vector<EngineImpl::CopyEntry>;

    static std::unique_ptr<GameObject> CloneRoot(const GameObject& source) {
        auto& d = Engine::Get().impl();
        // The engine's buffers, kept between copies so that they stop allocating once grown; a
        // copy made while one is being made (from a component's copy) uses its own.
        Map ownMap;
        std::vector<Component*> ownCloned;
        const bool outermost = d.cloneDepth++ == 0;
        Map& map = outermost ? d.copyMap : ownMap;
        std::vector<Component*>& cloned = outermost ? d.copyCloned : ownCloned;
        map.clear();
        cloned.clear();
        auto root = GameObject::CreateTemplate(source.name());
        CloneTree(source, root.get(), map, cloned);
        std::sort(map.begin(), map.end(),
                  [](const EngineImpl::CopyEntry& a, const EngineImpl::CopyEntry& b) { return a.key < b.key; });
        RemapVisitor remap(map);
        for (Component* c : cloned) c->Fields(remap);
        map.clear();
        cloned.clear();
        --d.cloneDepth;
        return root;
    }

    static void CloneTree(const GameObject& src, GameObject* dst, Map& map, std::vector<Component*>& cloned) {
        map.push_back({Key(src.handle()), dst});
        dst->SetLayer(src.layer());
        dst->m_ActiveSelf = src.activeSelf();
        // The copy was made active; its children are created from this flag, and adopting the
        // copy sets the flags of the whole tree afresh from where it lands.
        dst->m_ActiveInHierarchy = dst->m_ActiveInHierarchy && dst->m_ActiveSelf;
        Transform* t = dst->transform();
        const Transform* st = src.transform();
        t->SetLocalPosition(st->localPosition());
        t->SetLocalRotation(st->localRotation());
        t->SetLocalScale(st->localScale());
        map.push_back({Key(st->handle()), t});
        for (const auto& c : src.components()) {
            if (c.get() == st || c->m_Destroying) continue;
            std::unique_ptr<Component> copy = c->Clone();
            map.push_back({Key(c->handle()), copy.get()});
            cloned.push_back(copy.get());
            dst->Attach(std::move(copy));
        }
        for (size_t i = 0; i < src.childCount(); ++i) {
            if (src.child(i)->m_Destroying) continue;
            GameObject* child = dst->CreateTemplateChild(src.child(i)->name());
            CloneTree(*src.child(i), child, map, cloned);
        }
    }

    static GameObject* Place(const GameObject& source, Transform* parent, const Vector3* position,
                             const Quaternion* rotation) {
        auto& d = Engine::Get().impl();
        std::unique_ptr<GameObject> root = CloneRoot(source);
        LifecycleBatch batch;
        GameObject* placed = GameObject::Adopt(std::move(root), parent ? parent->gameObject() : nullptr,
                                               d.EnsureActiveScene());
        if (position) placed->transform()->SetPositionAndRotation(*position, *rotation);
        d.TreeBecameLive(placed);
        return placed;
    }
};

std::unique_ptr<GameObject> InstantiateTemplate(const GameObject& source) { return InstantiateAccess::CloneRoot(source); }

GameObject* Instantiate(const GameObject& source, Transform* parent) {
    return InstantiateAccess::Place(source, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return InstantiateAccess::Place(source, parent, &position, &rotation);
}

void detail::ForEachLiveRoot(const std::function<bool(GameObject*)>& fn) {
    auto& d = Engine::Get().impl();
    for (auto& scene : d.scenes)
        for (size_t i = 0; i < scene->rootCount(); ++i)
            if (fn(scene->root(i))) return;
    for (size_t i = 0; i < d.survivors->rootCount(); ++i)
        if (fn(d.survivors->root(i))) return;
}

}  // namespace trilane
