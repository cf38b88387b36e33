#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineInternal.h"
#include "platform/core/ExceptionGuard.h"

namespace trilane {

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
        const uint8_t calls = c->frameCalls();
        if (calls & k_UpdateCall) updating.Insert(c);
        if (calls & k_LateUpdateCall) lateUpdating.Insert(c);
        if (!c->m_Started) startQueue.Insert(c);
    } else {
        updating.Remove(c);
        lateUpdating.Remove(c);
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
    lateUpdating.Reserve(2 * live.capacity());
    startQueue.Reserve(2 * live.capacity());
}

void EngineImpl::Unregister(Component* c) {
    c->m_Registered = false;
    std::replace(live.begin(), live.end(), c, static_cast<Component*>(nullptr));
    startQueue.Remove(c);
    updating.Remove(c);
    lateUpdating.Remove(c);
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
    EngineState().RenewTree(pooled);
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

}  // namespace trilane
