#pragma once
// The frame loop and the object world. One Engine per process, reached through Engine::Get().
//
// Frame order (Step):
//   input -> time -> scene loads -> Start of new components -> physics -> Update -> routines ->
//   delayed invokes -> animation -> tweens -> LateUpdate -> pending destroys -> render
// Systems outside the core (input, physics, animation, tweens, renderer) hook into their stage.
// Nothing here allocates per frame in steady state.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace trilane {

struct EngineImpl;

enum class FrameStage { Input, Physics, Animation, Tweens, Render, Count };

class Engine {
public:
    static Engine& Get();

    // Runs one frame of unscaledStep seconds. realtime is the program's wall-clock age (headless
    // passes the sum of its steps).
    void Step(float unscaledStep, float realtime);
    void Step(float unscaledStep);
    // True while Step runs (its Render hooks included), so that work asked for many times in a
    // frame can be done once at its end.
    bool inFrame() const { return m_InFrame; }

    // Called by the backend when the window is minimised or restored / the app goes to the
    // background, and once when the program quits.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    using Hook = std::function<void()>;
    // Returns an id for RemoveHook. Hooks of a stage run in registration order.
    int AddHook(FrameStage stage, Hook hook);
    void RemoveHook(int id);
    // Runs on every SendApplicationPause, before the components hear of it, so that a service can
    // finish what the system may cut short once the app is in the background. Ids as AddHook's.
    using PauseHook = std::function<void(bool paused)>;
    int AddPauseHook(PauseHook hook);

    // Destroys everything (scenes, survivors, routines, invokes) and resets time. For tests and
    // shutdown. Hooks and scene registrations stay.
    void Reset();
    // Goes up by one with every Reset, so long-lived services notice a fresh world.
    uint64_t resetCount() const { return m_ResetCount; }

    // Defers Awake/OnEnable of components added until the outermost EndBatch, so that a tree can be
    // built and wired first. Nested batches are fine.
    void BeginBatch();
    void EndBatch();

    // Number of components in the update list (profiling only).
    size_t liveComponentCount() const;

private:
    friend EngineImpl& EngineState();
    Engine();
    std::unique_ptr<EngineImpl> m_Impl;
    uint64_t m_ResetCount = 0;
    bool m_InFrame = false;
};

class LifecycleBatch {
public:
    LifecycleBatch() { Engine::Get().BeginBatch(); }
    ~LifecycleBatch() { Engine::Get().EndBatch(); }
    LifecycleBatch(const LifecycleBatch&) = delete;
    LifecycleBatch& operator=(const LifecycleBatch&) = delete;
};

// Destroy takes effect at the end of the frame (or after delay seconds of scaled time).
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
// Immediately; only for dormant templates or at shutdown.
void DestroyImmediate(GameObject* object);

// Deep copy of a template (or of a live object). References that point inside the source tree
// point inside the copy; references outward stay. The copy is live under parent (or at the root
// of the active scene) and its components get Awake then OnEnable before this returns.
GameObject* Instantiate(const GameObject& source, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Makes an inactive object kept in a pool pass for a new copy of its template when it is placed
// again: its tree takes new instance ids and the update order of newly made components, in the
// order Instantiate gives them, and its components get Start again once active. Awake is not
// redone and fields are kept: the pool resets what a placed copy changes. Logged and ignored for
// an object active in the hierarchy.
void Renew(GameObject* pooled);
// Copy that stays dormant, owned by the caller (for building templates from templates).
std::unique_ptr<GameObject> InstantiateTemplate(const GameObject& source);

template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(*component.gameObject(), parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

// First live component of type T in the loaded scenes (tests and start-up only: walks the tree).
template <class T>
T* FindObjectOfType(bool includeInactive = false);

namespace detail {
void ForEachLiveRoot(const std::function<bool(GameObject*)>& fn);
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    detail::ForEachLiveRoot([&](GameObject* root) {
        found = root->GetComponentInChildren<T>(includeInactive);
        return found != nullptr;
    });
    return found;
}

}  // namespace trilane
