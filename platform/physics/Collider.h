#pragma once
// Base of the collision shapes. A collider takes part in trigger contacts and queries while it
// is enabled and its object is active in the hierarchy; its layer is its object's layer.
//
// Trigger contacts: when two colliders begin to overlap and at least one of them is a trigger,
// every enabled component on each of the two objects gets OnTriggerEnter(other collider), once,
// in the physics stage of the frame. Not again while the overlap lasts; again after it has ended
// (including by one side being disabled or deactivated) and begins anew. Two colliders on the
// same object never report each other.
#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/physics/WorldShape.h"

namespace trilane {

struct ColliderBody;
class PhysicsWorld;

class Collider : public Component {
public:
    Collider() = default;
    // A copy (Instantiate) starts outside the world and joins it when it is enabled.
    Collider(const Collider& other);
    ~Collider() override;

    // Scene field: reports contacts without being solid. Changes are seen at the next sync.
    bool isTrigger = false;

    // World-space box around the current shape (reads the transform now; never fattened).
    Bounds bounds() const;
    // The shape placed with the object's current transform.
    WorldShape worldShape() const;
    // The shape in the object's local space; derived classes describe their fields here.
    virtual LocalShape localShape() const = 0;
    int layer() const;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    ColliderBody* m_Body = nullptr;  // owned by PhysicsWorld; kept across disable/enable so that
                                     // pooled objects cost no allocation when they come back
};

}  // namespace trilane
