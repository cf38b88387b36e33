#pragma once
// Base of everything a Ref (Ref.h) can point at: game objects and components.
//
// Every live Object owns a slot in a registry with a generation counter, so that a handle to a
// destroyed object resolves to null instead of dangling. Main thread only.
#include <cstdint>
#include <string>

namespace trilane {

struct ObjectHandle {
    uint32_t index = 0;  // 0 is never a valid slot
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

}  // namespace trilane
