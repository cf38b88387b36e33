#include "game/track/Pooler.h"

#include "platform/core/Engine.h"

namespace trilane {

Pooler::Pooler(const GameObject* original, int initialSize) : m_Original(original) {
    m_FreeInstances.reserve(static_cast<size_t>(initialSize > 0 ? initialSize : 0));
    for (int i = 0; i < initialSize; ++i) m_FreeInstances.emplace_back(Instantiate(*m_Original));
    // All active at once before they rest: the collision world then keeps room for every copy, and
    // placing them while running finds it.
    for (auto& copy : m_FreeInstances) copy->SetActive(false);
}

Pooler::~Pooler() {
    for (auto& free : m_FreeInstances)
        if (free) Destroy(free.get());
}

GameObject* Pooler::Get() { return Get(Vector3(0.0f), QuaternionIdentity()); }

GameObject* Pooler::Get(const Vector3& pos, const Quaternion& quat) {
    GameObject* obj = nullptr;
    // A pooled copy may have been destroyed with a scene; skip those rather than hand out null.
    while (!obj && !m_FreeInstances.empty()) {
        obj = m_FreeInstances.back().get();
        m_FreeInstances.pop_back();
    }
    if (!obj) obj = Instantiate(*m_Original);
    obj->SetActive(true);
    obj->transform()->SetPosition(pos);
    obj->transform()->SetRotation(quat);
    return obj;
}

void Pooler::Free(GameObject* obj) {
    if (!obj) return;
    obj->transform()->SetParent(nullptr, true);
    obj->SetActive(false);
    m_FreeInstances.emplace_back(obj);
}

}  // namespace trilane
