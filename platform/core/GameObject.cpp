/*
 * Builds, rearranges and tears down the object tree. Ownership moves as a unique_ptr between a
 * parent's child list and a scene's root list: Adopt brings a dormant tree in, and
 * SetParentInternal takes an object out through DetachSelf and inserts it elsewhere. Both then
 * bring the cached scene and the active flags into line with the new place. The flags have two
 * paths: SetDormantActive only writes them, while RefreshActive also activates or disables the
 * components of live objects.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "platform/core/EngineInternal.h"
#include "platform/core/Scene.h"

namespace trilane {

GameObject::GameObject(std::string name) : m_Name(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->m_GameObject = this;
    m_Transform = t.get();
    m_Components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, so that a component never outlives its object's ancestors.
    m_Children.clear();
    while (m_Components.size() > 1) m_Components.pop_back();
    // Only the Transform is left, the first component since the constructor; the others went in
    // reverse order of attachment, while it still existed.
    m_Components.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    // The scene counts only without a parent; under one, Adopt takes the parent's home scene
    // instead.
    return Adopt(std::move(go), parent ? parent->gameObject() : nullptr, EngineState().EnsureActiveScene());
}

std::unique_ptr<GameObject> GameObject::CreateTemplate(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

GameObject* GameObject::CreateTemplateChild(std::string name) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    raw->m_Parent = this;
    raw->m_HomeScene = m_HomeScene;
    raw->m_ActiveInHierarchy = m_ActiveInHierarchy && raw->m_ActiveSelf;
    m_Children.push_back(std::move(go));
    return raw;
}

GameObject* GameObject::Adopt(std::unique_ptr<GameObject> root, GameObject* parent, Scene* scene) {
    GameObject* raw = root.get();
    if (parent) {
        raw->m_Parent = parent;
        raw->m_Scene = nullptr;
        parent->m_Children.push_back(std::move(root));
    } else {
        raw->m_Parent = nullptr;
        raw->m_Scene = scene;
        scene->m_Roots.push_back(std::move(root));
    }
    raw->SetHomeScene(parent ? parent->m_HomeScene : scene);
    // The whole dormant tree: a copy's children were made under a root that was active then, and
    // a child left marked active under an inactive parent would never wake when it activates.
    raw->SetDormantActive(parent ? parent->m_ActiveInHierarchy : true);
    raw->m_Transform->m_WorldDirty = false;
    raw->m_Transform->Invalidate();
    return raw;
}

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32);
    m_Layer = std::clamp(layer, 0, 31);
}

// Visits the whole tree without stopping at an unchanged flag, since flags further down may be out
// of step with their parents.
void GameObject::SetDormantActive(bool parentActive) {
    m_ActiveInHierarchy = parentActive && m_ActiveSelf;
    for (const auto& child : m_Children) child->SetDormantActive(m_ActiveInHierarchy);
}

void GameObject::SetHomeScene(Scene* scene) {
    if (m_HomeScene == scene) return;  // then so does everything under it
    m_HomeScene = scene;
    for (const auto& child : m_Children) child->SetHomeScene(scene);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_GameObject = this;
    m_Components.push_back(std::move(component));
    // Raised before activation, so that a callback run by Activate already sees the new serial and
    // finds the component in the list.
    ++m_ComponentSerial;
    if (isLive() && m_ActiveInHierarchy) EngineState().Activate(raw);
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    // Under an inactive parent the effective flag stays false, so switching this object on there
    // calls nothing until the parent becomes active.
    RefreshActive(m_Parent ? m_Parent->m_ActiveInHierarchy : true);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && m_ActiveSelf;
    // An unchanged flag ends the walk: the children's flags depend on this one and their own
    // m_ActiveSelf, so nothing below can change either.
    if (now == m_ActiveInHierarchy) return;
    // Set before the callbacks, so that they see the new state and a nested SetActive compares
    // against it.
    m_ActiveInHierarchy = now;
    if (isLive() && !m_Destroying) {
        auto& impl = EngineState();
        // Index loops: a callback may add components or children.
        for (size_t i = 0; i < m_Components.size(); ++i) {
            Component* c = m_Components[i].get();
            if (now)
                impl.Activate(c);
            else
                impl.Disable(c, true);
            // The nested call has already dealt with the components and children for the newer
            // state; going on would apply the outdated one over it.
            if (m_ActiveInHierarchy != now) return;  // the callback flipped us again
        }
    }
    for (size_t i = 0; i < m_Children.size(); ++i) m_Children[i]->RefreshActive(m_ActiveInHierarchy);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() {
    if (m_Parent) return m_Parent->m_Children;
    Scene* s = scene();
    assert(s);
    return s->m_Roots;
}

// Hands ownership to the caller, who must keep the result or the object is destroyed. m_HomeScene
// and the active flag keep their old values until the caller updates them.
std::unique_ptr<GameObject> GameObject::DetachSelf() {
    if (!m_Parent && !m_Scene) return nullptr;  // a template root owns itself through its caller
    auto& list = SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    assert(it != list.end());
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    m_Parent = nullptr;
    m_Scene = nullptr;
    return owned;
}

void GameObject::SetParentInternal(GameObject* parent, int siblingIndex) {
    Scene* home = scene();
    // A template cannot be moved under a live parent this way, as its components were never
    // activated; Adopt is the way in.
    assert(home || !parent || !parent->isLive());
    std::unique_ptr<GameObject> self = DetachSelf();
    assert(self);
    auto& list = parent ? parent->m_Children : home->m_Roots;
    // The index counts siblings after this object has left the list: moving A to 1 in A, B, C
    // gives B, A, C. A negative or too large index means the end.
    const auto at =
        siblingIndex < 0 || siblingIndex > static_cast<int>(list.size()) ? list.end() : list.begin() + siblingIndex;
    list.insert(at, std::move(self));
    m_Parent = parent;
    m_Scene = parent ? nullptr : home;
    SetHomeScene(parent ? parent->m_HomeScene : home);
    // Compares with the flag from the old place, so callbacks run only if the move really changes
    // the active state.
    RefreshActive(parent ? parent->m_ActiveInHierarchy : true);
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    std::vector<GameObject*> stack;
    detail::ForEachLiveRoot([&](GameObject* root) {
        stack.push_back(root);
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            // Skips the whole subtree, as nothing under an inactive object is active.
            if (!g->m_ActiveInHierarchy) continue;
            if (g->m_Name == name) {
                found = g;
                return true;
            }
            // Pushed last to first, so that the first child is popped next and the search runs in
            // tree order, parents before children.
            for (size_t i = g->m_Children.size(); i-- > 0;) stack.push_back(g->m_Children[i].get());
        }
        return false;
    });
    return found;
}

}  // namespace trilane
