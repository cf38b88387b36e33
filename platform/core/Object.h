#pragma once
// Base of everything a Ref can point at (game objects and components), and Ref<T> itself.
//
// Every live Object owns a slot in a registry with a generation counter. A Ref stores the slot
// and the generation it saw, so a Ref to a destroyed object reads null instead of dangling.
// Main thread only.
#include <cstdint>
#include <string>

namespace trilane {

struct ObjectHandle {
    uint32_t index = 0;       // 0 is never a valid slot
    uint32_t generation = 0;
    bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) { return *this; }  // keeps its own slot
    virtual ~Object();

    ObjectHandle handle() const { return m_Handle; }
    // Stable per-object number for logs and reports; not reused while the program runs. A pooled
    // object placed again takes a new one (Renew), as a new copy would.
    uint64_t instanceId() const { return m_InstanceId; }

    static Object* Resolve(ObjectHandle handle);

private:
    friend struct EngineImpl;
    void TakeNewInstanceId();

    ObjectHandle m_Handle;
    uint64_t m_InstanceId;
};

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* object) : m_Handle(object ? object->handle() : ObjectHandle{}) {}
    Object* object() const { return Object::Resolve(m_Handle); }
    ObjectHandle handle() const { return m_Handle; }
    void SetObject(const Object* object) { m_Handle = object ? object->handle() : ObjectHandle{}; }
    // True when something was assigned, even if it has since been destroyed.
    bool assigned() const { return m_Handle.index != 0; }
    void Reset() { m_Handle = {}; }

protected:
    ObjectHandle m_Handle;
};

// Weak, generation-checked reference. Reads null once the target is destroyed.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : RefBase(other.get()) {}

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
};

}  // namespace trilane
