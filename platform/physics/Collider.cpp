/*
 * Ties a collider to the physics world: enabling adds it, disabling removes it, and destruction
 * gives up its body.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace trilane {

Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}

Collider::~Collider() {
    // A collider that was never enabled has no body, so the world is not touched for it.
    if (m_Body) PhysicsWorld::Get().Release(*this);
}

WorldShape Collider::worldShape() const {
    // Without a transform the local shape is used as it stands.
    return WorldShape::Place(localShape(), transform() ? transform()->localToWorldMatrix() : Matrix4x4(1.0f));
}

Bounds Collider::bounds() const { return worldShape().bounds(); }

int Collider::layer() const { return gameObject() ? gameObject()->layer() : 0; }

void Collider::Fields(FieldVisitor& v) { v("isTrigger", isTrigger); }

void Collider::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Collider::OnDisable() { PhysicsWorld::Get().Remove(*this); }

}  // namespace trilane
