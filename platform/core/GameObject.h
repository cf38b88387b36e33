#pragma once
// A named object in the scene tree with an active flag, a layer, a Transform and components.
// Children are owned by their parent, root objects by their scene; templates (objects built by
// packages or by code to be instantiated later) are owned by whoever created them and never
// receive lifecycle calls.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace trilane {

class Scene;
struct EngineImpl;
struct InstantiateAccess;

class GameObject final : public Object {
public:
    // A live object at the root of the active scene, or under parent.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // A dormant object owned by the caller; Instantiate copies it into a scene.
    static std::unique_ptr<GameObject> CreateTemplate(std::string name = "GameObject");
    // Dormant child of a template.
    GameObject* CreateTemplateChild(std::string name);

    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    int layer() const { return m_Layer; }
    void SetLayer(int layer);

    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    Transform* transform() const { return m_Transform; }
    // The scene of the root ancestor; null for templates. Kept up to date on every parenting and
    // scene change, so that asking costs nothing.
    Scene* scene() const { return m_HomeScene; }
    bool isLive() const { return scene() != nullptr; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_Components)
            if (T* t = ComponentCast<T>(c.get()); t && !c->m_Destroying) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_Components)
            if (T* t = ComponentCast<T>(c.get()); t && !c->m_Destroying) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy && isLive()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : m_Children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy && isLive()) return;
        GetComponents(out);
        for (const auto& child : m_Children) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->m_Parent)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }
    // Goes up whenever a component is added or begins to be destroyed, so that a component that
    // keeps the result of a GetComponent on its own object knows when to look again.
    uint32_t componentSerial() const { return m_ComponentSerial; }
    GameObject* parent() const { return m_Parent; }
    size_t childCount() const { return m_Children.size(); }
    GameObject* child(size_t i) const { return m_Children[i].get(); }

    // First active object with this name among the roots of the loaded scenes and their children.
    static GameObject* Find(std::string_view name);

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class SceneManager;
    friend struct EngineImpl;
    friend struct InstantiateAccess;
    GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component);
    // Makes a dormant tree a child of parent, or a root of scene.
    static GameObject* Adopt(std::unique_ptr<GameObject> root, GameObject* parent, Scene* scene);
    void RefreshActive(bool parentActive);
    // Sets the active-in-hierarchy flags of a tree that gets no lifecycle calls yet.
    void SetDormantActive(bool parentActive);
    // Sets the cached scene of this object and everything under it.
    void SetHomeScene(Scene* scene);
    void SetParentInternal(GameObject* parent, int siblingIndex);
    std::unique_ptr<GameObject> DetachSelf();
    std::vector<std::unique_ptr<GameObject>>& SiblingList();

    std::string m_Name;
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_Destroying = false;
    uint32_t m_ComponentSerial = 1;
    GameObject* m_Parent = nullptr;
    Scene* m_Scene = nullptr;      // set on roots only
    Scene* m_HomeScene = nullptr;  // the root's m_Scene, cached on every object of the tree
    Transform* m_Transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::vector<std::unique_ptr<GameObject>> m_Children;
    // Templates that are roots own themselves through the caller's unique_ptr.
};

template <class T>
T* Component::GetComponent() const {
    return m_GameObject ? m_GameObject->GetComponent<T>() : nullptr;
}

}  // namespace trilane
