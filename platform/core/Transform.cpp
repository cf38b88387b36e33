/*
 * Keeps the local position, rotation and scale as the source values and derives the world matrix
 * from them on demand. Setters write a local value and call Invalidate, which marks this transform
 * and its descendants dirty; the next localToWorldMatrix call rebuilds the matrix, ancestors
 * first. World-space setters convert into the parent's space and end in the local setters. The
 * hierarchy methods work on the child lists held by the GameObjects.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace trilane {
namespace {
// Shared by all transforms, so each bump hands out a number no other transform has had from it.
uint64_t g_WorldVersionCounter = 1;
}

// Only the local values are copied. The cached matrix belongs to the other object's place in the
// hierarchy, so the copy starts dirty and with the initial version.
Transform::Transform(const Transform& other)
    : Component(other),
      m_LocalPosition(other.m_LocalPosition),
      m_LocalRotation(other.m_LocalRotation),
      m_LocalScale(other.m_LocalScale) {}

void Transform::Fields(FieldVisitor& v) {
    v("localPosition", m_LocalPosition);
    v("localRotation", m_LocalRotation);
    v("localScale", m_LocalScale);
    // The visitor may have written the fields directly, past the setters, so the cached matrix can
    // no longer be relied on.
    Invalidate();
}

void Transform::Invalidate() {
    // This holds because UpdateWorld cleans the ancestors before it marks a transform clean. It
    // also means that several changes between two matrix reads bump the version once.
    if (m_WorldDirty) return;  // descendants of a dirty transform are dirty already
    m_WorldDirty = true;
    m_WorldVersion = ++g_WorldVersionCounter;
    GameObject* go = gameObject();
    // Without a GameObject there are no children to pass the change on to.
    if (!go) return;
    for (const auto& child : go->m_Children) child->m_Transform->Invalidate();
}

void Transform::UpdateWorld() const {
    if (!m_WorldDirty) return;
    // Scale applies first, then rotation, then translation: with position (5,0,0), no rotation and
    // scale 2, the local point (1,0,0) lands on (7,0,0).
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), m_LocalPosition) * glm::mat4_cast(m_LocalRotation) *
                      glm::scale(Matrix4x4(1.0f), m_LocalScale);
    const Transform* p = parent();
    m_World = p ? p->localToWorldMatrix() * local : local;
    m_WorldDirty = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    m_LocalPosition = p;
    Invalidate();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Keeps the quaternion at unit length, so rounding errors do not build up over repeated Rotate
    // calls.
    m_LocalRotation = glm::normalize(q);
    Invalidate();
}
void Transform::SetLocalScale(const Vector3& s) {
    m_LocalScale = s;
    Invalidate();
}
Vector3 Transform::localEulerAngles() const { return QuaternionToEuler(m_LocalRotation); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerToQuaternion(degrees)); }

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return m_World;
}
Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// Column 3 of the matrix holds the translation.
Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }
void Transform::SetPosition(const Vector3& p) {
    const Transform* par = parent();
    // A local position is measured in the parent's space, so the world point goes through the
    // parent's inverse matrix; a root's local space is the world.
    SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    if (!p) return m_LocalRotation;
    // Under a mirrored ancestor (a segment flipped on x) no rotation composes to the real pose;
    // the rotation that looks where the mirrored object looks is the one its users need, so that
    // a mirrored left bend hands on the heading of a right bend.
    const glm::mat3 m(localToWorldMatrix());
    // One flipped axis, such as scale (-1,1,1), makes the determinant negative, while two flips
    // cancel out. The matrix includes this object's own scale, but a root has returned above, so
    // its own flip is not considered.
    if (glm::determinant(m) < 0) return LookRotation(m * Vector3(0, 0, 1), m * Vector3(0, 1, 0));
    return p->rotation() * m_LocalRotation;
}
void Transform::SetRotation(const Quaternion& q) {
    const Transform* p = parent();
    // Solves parent * local = q for local, which is why the inverse stands on the left.
    SetLocalRotation(p ? glm::inverse(p->rotation()) * q : q);
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}
Vector3 Transform::eulerAngles() const { return QuaternionToEuler(rotation()); }

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    // A per-axis product that leaves rotation out: parent (2,1,1) and local (3,1,1) give (6,1,1).
    // Skew from a rotated child under an uneven scale does not show in it.
    return p ? p->lossyScale() * m_LocalScale : m_LocalScale;
}

Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }
Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1));
}
// Turns the vector without scaling it, so its length stays; TransformVector applies scale as well.
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
// The 0 in w drops the translation and keeps rotation and scale: in an unrotated object of scale
// 2, (0,0,1) becomes (0,0,2).
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0)); }

void Transform::Rotate(const Vector3& eulerDegrees) {
    // Multiplying on the right turns about the object's own axes rather than the parent's.
    SetLocalRotation(m_LocalRotation * EulerToQuaternion(eulerDegrees));
}

Transform* Transform::parent() const {
    GameObject* go = gameObject();
    return go && go->m_Parent ? go->m_Parent->m_Transform : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    if (newParent == parent()) return;
    assert(!newParent || !newParent->IsChildOf(this));
    // IsChildOf counts the transform itself, so this refuses both self-parenting and a cycle,
    // which would make the walks up the parents endless. It stands in for the assert where asserts
    // are compiled out.
    if (newParent && newParent->IsChildOf(this)) return;
    // The world pose has to be read before the move, since afterwards parent() leads to the new
    // parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    go->SetParentInternal(newParent ? newParent->gameObject() : nullptr, -1);
    if (worldPositionStays) {
        if (newParent) {
            const Vector3 ps = newParent->lossyScale();
            m_LocalPosition = newParent->InverseTransformPoint(worldPos);
            m_LocalRotation = glm::normalize(glm::inverse(newParent->rotation()) * worldRot);
            // Divides the new parent's scale out: world scale 6 under a parent of 2 gives local 3.
            // A zero parent axis gives 0 instead of a division by zero.
            m_LocalScale = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                   ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            m_LocalPosition = worldPos;
            m_LocalRotation = worldRot;
            m_LocalScale = worldScale;
        }
    }
    // Invalidate returns early on a dirty transform, which would leave the version unbumped after
    // the move.
    m_WorldDirty = false;  // force propagation below
    Invalidate();
}

int Transform::childCount() const { return static_cast<int>(gameObject()->m_Children.size()); }

void Transform::ReserveChildren(int count) {
    auto& children = gameObject()->m_Children;
    // The cast would turn a negative count into a huge size, so only positive counts get through.
    // With 3 children, a count of 5 makes room for 8.
    if (count > 0) children.reserve(children.size() + static_cast<size_t>(count));
}

Transform* Transform::GetChild(int index) const {
    const auto& children = gameObject()->m_Children;
    assert(index >= 0 && index < static_cast<int>(children.size()));
    return children[static_cast<size_t>(index)]->m_Transform;
}

int Transform::GetSiblingIndex() const {
    auto& list = gameObject()->SiblingList();
    // A linear search, so the cost grows with the number of siblings.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == gameObject()) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = gameObject()->SiblingList();
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    // The list entry owns the object, so ownership is held here while its slot is erased.
    auto owned = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    // The index counts after the erase, so the object ends exactly at it: moving A to 2 in A B C D
    // leaves B C D, then B C A D.
    list.insert(list.begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(gameObject()->SiblingList().size()) - 1); }

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : gameObject()->m_Children) {
        if (child->m_Name != head) continue;
        if (slash == std::string_view::npos) return child->m_Transform;
        // A miss goes on to the next sibling of the same name, so "a/b" is found even when only
        // the second "a" has a "b".
        if (Transform* t = child->m_Transform->Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this transform, so it is a child of itself; a null ancestor gives false.
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

}  // namespace trilane
