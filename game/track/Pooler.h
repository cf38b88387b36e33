#pragma once
// A pool of inactive copies of one template, so that coins are reused rather than created and
// destroyed while running. Plain class; the copies it holds are live scene objects (inactive).
// An object handed out by Get belongs to its new parent until it comes back through Free.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace trilane {

class Pooler {
public:
    // Instantiates initialSize inactive copies of original (a template or a live object).
    Pooler(const GameObject* original, int initialSize);
    // Destroys the copies still free: a replaced pool's coins are never used again.
    ~Pooler();
    Pooler(const Pooler&) = delete;
    Pooler& operator=(const Pooler&) = delete;

    // Last freed first; instantiates a new copy when none is free (the pool grows without limit).
    // The copy comes back active, at the root, at pos with rotation quat.
    GameObject* Get(const Vector3& pos, const Quaternion& quat);
    GameObject* Get();
    // Unparents obj (keeping its world position), deactivates it and keeps it for reuse. No check
    // that it came from this pool.
    void Free(GameObject* obj);

    size_t freeCount() const { return m_FreeInstances.size(); }
    const GameObject* original() const { return m_Original; }

private:
    std::vector<Ref<GameObject>> m_FreeInstances;
    const GameObject* m_Original;
};

}  // namespace trilane
