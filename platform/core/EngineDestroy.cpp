/*
 * Takes objects and components out of the world in two stages, so that raw pointers to them stay
 * valid while callbacks run. Requests are queued as handles; FlushDestroys resolves them, and
 * DestroyNow or DestroyComponentNow runs the callbacks and moves ownership to a graveyard. Memory
 * is freed when the graveyards are cleared, which must come after CompactLists, since that reads
 * flags through the pointers in the live list.
 */
#include "platform/core/Engine.h"
#include "platform/core/EngineInternal.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/core/Time.h"

namespace trilane {

void Destroy(GameObject* object, float delay) {
    if (object) EngineState().QueueDestroy(object, delay);
}
void Destroy(Component* component, float delay) {
    if (component) EngineState().QueueDestroy(component, delay);
}
void DestroyImmediate(GameObject* object) {
    if (!object) return;
    auto& d = EngineState();
    d.DestroyNow(object);
    d.CompactLists();
    d.graveyard.clear();
}

// A handle lets the flush notice a target that has gone in the meantime. With a delay of 2.5 at
// time 10, the target is due at 12.5 and goes in the first flush at or after that.
void EngineImpl::QueueDestroy(Object* target, float delay) {
    if (delay > 0)
        delayedDestroys.push_back({target->handle(), Time::timeAsDouble() + delay});
    else
        destroyQueue.push_back(target->handle());
}

void EngineImpl::DestroyNow(GameObject* go) {
    if (go->m_Destroying) return;
    std::vector<GameObject*> nested;
    // The outermost call reuses one buffer; a nested call, made from a callback, needs its own
    // because the outer loops are still walking theirs.
    std::vector<GameObject*>& tree = destroyDepth == 0 ? destroyTree : nested;
    ++destroyDepth;
    tree.clear();
    tree.push_back(go);
    // The list grows as it is walked, so it ends up holding the whole tree with parents before
    // their children.
    for (size_t i = 0; i < tree.size(); ++i) {
        tree[i]->m_Destroying = true;
        ++tree[i]->m_ComponentSerial;
        for (const auto& child : tree[i]->m_Children) tree.push_back(child.get());
    }
    // Every component is marked, and its routines and invokes stopped, before the first callback,
    // so callbacks find the whole tree already on its way out. All OnDisable calls then come
    // before any OnDestroy.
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
            // A component that never had Awake, as in a dormant template, gets no OnDestroy.
            if (comp->m_Awoken) Guarded("OnDestroy", comp, [comp] { comp->OnDestroy(); });
        }
    tree.clear();
    --destroyDepth;
    liveDirty = true;
    graveyard.push_back(go->DetachSelf());
    go->SetHomeScene(nullptr);
}

void EngineImpl::DestroyComponentNow(Component* c) {
    // A Transform cannot be removed by itself; it goes only with its GameObject.
    if (c->m_Destroying || c->typeId() == Transform::StaticTypeId()) return;
    c->m_Destroying = true;
    ++c->gameObject()->m_ComponentSerial;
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
            // The last entry fills the gap and i stays put so that it is checked too. With due
            // times 1, 5, 2 at time 3, 1 goes, 2 moves into its slot and goes next, and 5 stays.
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
        // A target queued twice is harmless: it either no longer resolves or is already marked as
        // destroying.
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
    SweepRoutines();
    SweepInvokes();
}

void EngineImpl::CompactLists() {
    if (!liveDirty) return;
    auto gone = [](Component* c) {
        if (!c) return true;
        // Clears the registered flag as the component leaves the list, while its memory is still
        // held by a graveyard.
        if (c->m_Destroying) {
            c->m_Registered = false;
            return true;
        }
        return false;
    };
    std::erase_if(live, gone);
    liveDirty = false;
}

}  // namespace trilane
