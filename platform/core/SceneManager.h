#pragma once
// Scenes registered by name and built by code (scenes/). Loading replaces the open scenes
// (Single) or adds one (Additive); both take effect at the start of the next frame, and the
// returned operation completes then. Unloading destroys the scene's objects at the end of the
// frame and completes on the next one. Objects marked DontDestroyOnLoad survive Single loads.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace trilane {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);

    static std::shared_ptr<AsyncOperation> LoadScene(const std::string& name,
                                                     LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single) {
        return LoadScene(name, mode);
    }
    // Builds the scene now (start-up and tests).
    static Scene* LoadSceneImmediate(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    static Scene* GetActiveScene();
    static void SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static int sceneCount();
    static Scene* GetSceneAt(int index);

    static void DontDestroyOnLoad(GameObject* root);
};

}  // namespace trilane
