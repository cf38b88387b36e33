#pragma once
// Engine bookkeeping shared by the core's own files. Not for use outside platform/core.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/OrderedComponents.h"
#include "platform/core/SceneManager.h"

namespace trilane {

struct EngineImpl {
    // Room for the destroys of a busy frame, so that one does not allocate, nor the first object
    // a long run destroys.
    EngineImpl() {
        destroyQueue.reserve(64);
        delayedDestroys.reserve(64);
        destroyTree.reserve(256);
        graveyard.reserve(64);
    }
    // Components that have been awoken, in creation order; null entries are compacted away.
    std::vector<Component*> live;
    // Active, enabled components that have not had Start yet.
    OrderedComponents startQueue;
    // Active, enabled components whose class has an Update, and those with a LateUpdate.
    OrderedComponents updating;
    OrderedComponents lateUpdating;
    uint64_t nextOrder = 1;
    std::vector<Component*> batch;
    int batchDepth = 0;
    // Buffers of EndBatchNow and TreeBecameLive, kept so that they stop allocating once grown.
    std::vector<Component*> batchPending;
    std::vector<ObjectHandle> batchHandles;
    int endBatchDepth = 0;
    std::vector<GameObject*> liveStack;
    int liveDepth = 0;
    bool liveDirty = false;

    struct RoutineEntry {
        Routine::Handle handle;
        ObjectHandle owner;
        uint64_t id = 0;
        bool finished = false;
        bool running = false;
    };
    std::vector<RoutineEntry> routines;
    uint64_t nextRoutineId = 1;
    bool routinesDirty = false;

    struct InvokeEntry {
        ObjectHandle owner;
        std::string name;
        double due = 0;
        float repeat = 0;
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<InvokeEntry> invokes;
    bool invokesDirty = false;

    struct DelayedDestroy {
        ObjectHandle target;
        double due;
    };
    std::vector<ObjectHandle> destroyQueue;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<std::unique_ptr<GameObject>> graveyard;
    std::vector<std::unique_ptr<Component>> componentGraveyard;
    // The objects of the tree being destroyed, kept between destroys so that destroying a tree
    // allocates nothing once the buffer has grown. A destroy nested in a callback uses its own.
    std::vector<GameObject*> destroyTree;
    int destroyDepth = 0;
    // What Instantiate is copying: each source object's handle key and its copy, and the copied
    // components whose references are remapped; kept between copies, like destroyTree.
    struct CopyEntry {
        uint64_t key;
        Object* copy;
    };
    std::vector<CopyEntry> copyMap;
    std::vector<Component*> copyCloned;
    int cloneDepth = 0;

    struct HookEntry {
        int id;
        Engine::Hook hook;
    };
    std::vector<HookEntry> hooks[static_cast<int>(FrameStage::Count)];
    struct PauseHookEntry {
        int id;
        Engine::PauseHook hook;
    };
    std::vector<PauseHookEntry> pauseHooks;
    int nextHookId = 1;

    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> survivors;  // "DontDestroyOnLoad"
    Scene* activeScene = nullptr;
    std::map<std::string, SceneManager::Builder> builders;
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
    };
    std::vector<PendingLoad> pendingLoads;
    struct PendingUnload {
        Scene* scene;
        std::shared_ptr<AsyncOperation> op;
    };
    std::vector<PendingUnload> pendingUnloads;
    std::vector<std::shared_ptr<AsyncOperation>> completeNextFrame;

    // Lifecycle.
    void Activate(Component* c);
    void Disable(Component* c, bool objectDeactivated);
    // Records that OnEnable has (true) or OnDisable has (false) been called, and keeps the start
    // and update lists in step with it.
    void SetEnableCalled(Component* c, bool called);
    void Register(Component* c);
    void Unregister(Component* c);
    void TreeBecameLive(GameObject* root);
    void RenewTree(GameObject* go);
    void EndBatchNow();

    // Routines and invokes.
    Coroutine StartRoutine(Component* owner, Routine routine);
    Coroutine StartRoutineFor(ObjectHandle owner, Routine::Handle handle);
    void StopRoutine(uint64_t id);
    void StopRoutinesOf(ObjectHandle owner);
    bool IsRoutineRunning(uint64_t id) const;
    void Resume(size_t index);
    bool WaitOver(const RoutineWait& w, double now, float real) const;
    void RunRoutines();
    // Drops the routines that finished and the invokes that were cancelled.
    void SweepRoutines();
    void AddInvoke(ObjectHandle owner, const std::string& name, float delay, float repeat, std::function<void()> fn);
    void CancelInvokes(ObjectHandle owner, const std::string* name);
    bool IsInvoking(ObjectHandle owner, const std::string& name) const;
    void RunInvokes();
    void SweepInvokes();

    // Destruction.
    void QueueDestroy(Object* target, float delay);
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void FlushDestroys();
    void CompactLists();

    // Scenes.
    Scene* EnsureActiveScene();
    Scene* BuildScene(const std::string& name, LoadSceneMode mode);
    void ProcessSceneLoads();
    void UnloadNow(Scene* scene);

    void RunStarts();
    void RunUpdates(bool late);
    void RunHooks(FrameStage stage);
};

// The one engine's bookkeeping, for the core's own files.
EngineImpl& EngineState();

}  // namespace trilane
