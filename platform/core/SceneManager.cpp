/*
 * Loads, unloads and looks up scenes held in the shared engine state. LoadScene and
 * UnloadSceneAsync only queue a request and return an operation to wait on; ProcessSceneLoads
 * later builds the queued loads through BuildScene, which LoadSceneImmediate calls directly. The
 * scenes list owns each open scene and a scene owns its roots, so moving a root between scenes
 * means moving its unique_ptr.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/EngineInternal.h"
#include "platform/core/GameObject.h"

namespace trilane {

namespace {
EngineImpl& D() { return EngineState(); }
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { D().builders[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) { return D().builders.count(name) != 0; }

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!IsRegistered(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        // Completed at once, so that a routine waiting on the failed load does not wait forever.
        op->Complete();
        return op;
    }
    D().pendingLoads.push_back({name, mode, op});
    return op;
}

Scene* SceneManager::LoadSceneImmediate(const std::string& name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    return D().BuildScene(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Debug::LogError("Scene to unload is invalid: " + name);
        op->Complete();
        return op;
    }
    D().pendingUnloads.push_back({scene, op});
    return op;
}

Scene* SceneManager::GetActiveScene() { return D().activeScene; }
void SceneManager::SetActiveScene(Scene* scene) { D().activeScene = scene; }

Scene* SceneManager::GetSceneByName(std::string_view name) {
    // Names need not be unique; the first loaded match wins, and a scene being torn down is
    // skipped.
    for (auto& s : D().scenes)
        if (s->name() == name && s->isLoaded()) return s.get();
    return nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(D().scenes.size()); }
// An index out of range throws std::out_of_range; a negative one becomes a huge size_t and throws
// as well.
Scene* SceneManager::GetSceneAt(int index) { return D().scenes.at(static_cast<size_t>(index)).get(); }

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Scenes own only root objects, so the whole hierarchy above and below the object moves with
    // it.
    GameObject* root = object;
    while (root->parent()) root = root->parent();
    Scene* home = root->scene();
    Scene* survivors = D().survivors.get();
    if (!home || home == survivors) return;
    auto& roots = home->m_Roots;
    auto it = std::find_if(roots.begin(), roots.end(), [root](const auto& p) { return p.get() == root; });
    if (it == roots.end()) return;
    // Ownership is taken out before the erase, which would otherwise delete the root along with
    // its slot.
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots.erase(it);
    owned->m_Scene = survivors;
    owned->SetHomeScene(survivors);
    survivors->m_Roots.push_back(std::move(owned));
}

Scene* EngineImpl::EnsureActiveScene() {
    if (!activeScene) {
        scenes.push_back(std::make_unique<Scene>("Untitled"));
        activeScene = scenes.back().get();
    }
    return activeScene;
}

Scene* EngineImpl::BuildScene(const std::string& name, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // UnloadNow removes the scene from scenes, which is what ends this loop. Survivors are
        // held apart from that list and are not touched.
        while (!scenes.empty()) {
            UnloadNow(scenes.back().get());
        }
        FlushDestroys();
    }
    scenes.push_back(std::make_unique<Scene>(name));
    Scene* scene = scenes.back().get();
    // Read after the unloads, so it cannot point to a scene that a Single load has just freed.
    Scene* previousActive = activeScene;
    activeScene = scene;  // objects the builder creates land in the new scene
    {
        LifecycleBatch batch;
        builders[name](*scene);
        // An additive load gives the active role back once its objects are built; with no earlier
        // active scene, the new one keeps it.
        if (mode == LoadSceneMode::Additive && previousActive) activeScene = previousActive;
    }
    return scene;
}

void EngineImpl::UnloadNow(Scene* scene) {
    // Cleared first, so GetSceneByName no longer finds the scene while its objects are being
    // destroyed.
    scene->m_Loaded = false;
    while (scene->rootCount() > 0) DestroyNow(scene->root(scene->rootCount() - 1));
    std::erase_if(scenes, [scene](const auto& s) { return s.get() == scene; });
    // The first scene left takes over as active, or none if the list is empty.
    if (activeScene == scene) activeScene = scenes.empty() ? nullptr : scenes.front().get();
}

void EngineImpl::ProcessSceneLoads() {
    for (auto& op : completeNextFrame) op->Complete();
    completeNextFrame.clear();
    if (pendingLoads.empty()) return;
    std::vector<PendingLoad> loads;
    // Builders may request further loads; after the swap those go into the emptied queue and wait
    // for the next call, leaving this loop's vector unchanged.
    loads.swap(pendingLoads);
    for (auto& load : loads) {
        BuildScene(load.name, load.mode);
        // Completed only after the build, so whoever waits on the operation finds the scene in
        // place.
        load.op->Complete();
    }
}

}  // namespace trilane
