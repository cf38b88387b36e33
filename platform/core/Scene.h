#pragma once
// A scene: the root objects one build of a registered scene made (see SceneManager.h, which
// loads, unloads and looks scenes up).
#include <memory>
#include <string>
#include <vector>

namespace trilane {

class GameObject;
struct EngineImpl;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    const std::string& name() const { return m_Name; }
    bool isLoaded() const { return m_Loaded; }
    size_t rootCount() const { return m_Roots.size(); }
    GameObject* root(size_t i) const { return m_Roots[i].get(); }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;
    friend struct EngineImpl;
    std::string m_Name;
    bool m_Loaded = true;
    std::vector<std::unique_ptr<GameObject>> m_Roots;
};

}  // namespace trilane
