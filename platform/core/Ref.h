#pragma once
// Ref<T>: a weak reference to a game object or component. A Ref stores the object's slot and the
// generation it saw (see Object.h), so a Ref to a destroyed object reads null instead of
// dangling. Main thread only.
#include <cstddef>
#include <type_traits>

#include "platform/core/Object.h"

namespace trilane {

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
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : RefBase(other.get()) {}

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
};

}  // namespace trilane
