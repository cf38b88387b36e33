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
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace trilane {

class GameObject;
class Transform;
class Collider;
struct EngineImpl;
struct InstantiateAccess;
class OrderedComponents;

// The address of a per-class tag that TRILANE_COMPONENT declares: one per component class.
using ComponentTypeId = const void*;

// The per-frame calls a component class has a body for (Component::frameCalls).
enum FrameCall : uint8_t { k_UpdateCall = 1, k_LateUpdateCall = 2 };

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
    // The concrete class's id; GetComponent compares these instead of walking the class tree.
    virtual ComponentTypeId typeId() const = 0;
    virtual std::unique_ptr<Component> Clone() const = 0;
    // The FrameCall bits of the Update and LateUpdate the concrete class overrides, so that the
    // frame walks visit only components with something to do there.
    virtual uint8_t frameCalls() const = 0;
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
    friend class OrderedComponents;

    GameObject* m_GameObject = nullptr;
    bool m_Enabled = true;
    // Engine bookkeeping.
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnableCalled = false;
    bool m_Destroying = false;
    bool m_InBatch = false;
    bool m_Registered = false;
    // Registration order: the order of Start, Update and LateUpdate calls.
    uint64_t m_Order = 0;
};

namespace detail {

// Whether a component of a given concrete class is a T, found once per class by the class tree
// and remembered in a fixed table, so that lookups on the frame path never cast by name. A full
// table keeps asking the class tree: still right, never allocating.
template <class T>
class ComponentKindCache {
public:
    static bool Is(const Component& c) {
        const ComponentTypeId id = c.typeId();
        const size_t start = (reinterpret_cast<uintptr_t>(id) >> 4) % k_Slots;
        for (size_t i = 0; i < k_Slots; ++i) {
            Entry& e = s_Entries[(start + i) % k_Slots];
            if (e.id == id) return e.isKind;
            if (!e.id) {
                e = {id, dynamic_cast<const T*>(&c) != nullptr};
                return e.isKind;
            }
        }
        return dynamic_cast<const T*>(&c) != nullptr;
    }

private:
    static constexpr size_t k_Slots = 64;
    struct Entry {
        ComponentTypeId id = nullptr;
        bool isKind = false;
    };
    static inline std::array<Entry, k_Slots> s_Entries{};
};

// FrameCall bits from the types of &Type::Update and &Type::LateUpdate: a class that inherits
// Component's own empty one names a member of Component.
template <class UpdateFn, class LateUpdateFn>
constexpr uint8_t FrameCallsOf() {
    using Inherited = void (Component::*)();
    return (std::is_same_v<UpdateFn, Inherited> ? 0 : k_UpdateCall) |
           (std::is_same_v<LateUpdateFn, Inherited> ? 0 : k_LateUpdateCall);
}

template <class T>
concept DeclaresOwnComponentType = std::is_same_v<typename T::ComponentSelf, T>;

}  // namespace detail

// c as a T, or null when it is not one.
template <class T>
T* ComponentCast(Component* c) {
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<Plain, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        // A class of its own that nothing derives from matches by its id alone.
        if constexpr (std::is_final_v<Plain> && detail::DeclaresOwnComponentType<Plain>)
            return c->typeId() == Plain::StaticTypeId() ? static_cast<T*>(c) : nullptr;
        else
            return detail::ComponentKindCache<Plain>::Is(*c) ? static_cast<T*>(c) : nullptr;
    }
}

// Declares the type name, type id and copy used by packages, lookups and Instantiate. Put it
// first in every concrete component class: a class without it would share its base's id.
#define TRILANE_COMPONENT(Type)                                                                            \
public:                                                                                                    \
    static constexpr const char* k_TypeName = #Type;                                                       \
    using ComponentSelf = Type;                                                                            \
    static ::trilane::ComponentTypeId StaticTypeId() {                                                     \
        static char tag;                                                                                   \
        return &tag;                                                                                       \
    }                                                                                                      \
    const char* typeName() const override { return k_TypeName; }                                           \
    ::trilane::ComponentTypeId typeId() const override { return StaticTypeId(); }                          \
    ::std::uint8_t frameCalls() const override {                                                           \
        return ::trilane::detail::FrameCallsOf<decltype(&Type::Update), decltype(&Type::LateUpdate)>();    \
    }                                                                                                      \
    std::unique_ptr<::trilane::Component> Clone() const override { return std::make_unique<Type>(*this); } \
                                                                                                           \
private:

}  // namespace trilane
