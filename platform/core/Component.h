#pragma once
// Base of every component. A component lives on one GameObject, which owns it.
//
// Lifecycle (only for objects in a scene; templates stay dormant):
//   Awake      once, when the object is first active in the hierarchy
//   OnEnable   whenever it becomes active and enabled
//   Start      once, at the start of the frame after it was created, before its first Update
//   Update, LateUpdate   every frame while active and enabled
//   OnDisable, OnDestroy
// Objects built by a scene or by Instantiate get all their Awakes, then all their OnEnables,
// after every field and reference of the tree is set.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace trilane {

class GameObject;
class Transform;
class Collider;
struct EngineImpl;
struct InstantiateAccess;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    GameObject* gameObject() const { return m_GameObject; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Class name, as the content packages and the debug inspector know it.
    virtual const char* typeName() const = 0;
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual void Fields(FieldVisitor&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    // Runs the routine's first step now; later steps on later frames.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

    // Calls fn after delay seconds of scaled time; name identifies it for CancelInvoke/IsInvoking.
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    // Then every repeatRate seconds until cancelled.
    void InvokeRepeating(const std::string& name, float delay, float repeatRate, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class Engine;
    friend struct EngineImpl;
    friend struct InstantiateAccess;

    GameObject* m_GameObject = nullptr;
    bool m_Enabled = true;
    // Engine bookkeeping.
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnableCalled = false;
    bool m_Destroying = false;
    bool m_InBatch = false;
    bool m_Registered = false;
};

// Declares the type name and copy used by packages and Instantiate. Put it first in the class.
#define TRILANE_COMPONENT(Type)                                                                       \
public:                                                                                               \
    static constexpr const char* kTypeName = #Type;                                                   \
    const char* typeName() const override { return #Type; }                                           \
    std::unique_ptr<::trilane::Component> Clone() const override { return std::make_unique<Type>(*this); } \
                                                                                                      \
private:

}  // namespace trilane
