#pragma once
// Position, rotation and scale relative to the parent, and the hierarchy. The hierarchy itself
// is owned by the GameObjects (a parent owns its children); Transform is the view game code uses.
// World values are cached and recomputed when a transform or an ancestor changes.
#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace trilane {

class Transform final : public Component {
    TRILANE_COMPONENT(Transform)
public:
    Transform() = default;
    Transform(const Transform& other);

    void Fields(FieldVisitor& v) override;

    Vector3 localPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localScale() const { return m_LocalScale; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const;
    Vector3 lossyScale() const;

    Vector3 right() const;
    Vector3 up() const;
    Vector3 forward() const;

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;

    void Translate(const Vector3& worldOffset) { SetPosition(position() + worldOffset); }
    void Rotate(const Vector3& eulerDegrees);  // in local space

    Transform* parent() const;
    // worldPositionStays keeps the world pose; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    // Room for count more children than it has now, so that parenting that many to it later
    // allocates nothing: for a place that pooled copies are parented to during play.
    void ReserveChildren(int count);
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Child by name; "a/b" descends. Inactive children are found too.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;

    // Bumped whenever the world pose changes (this or an ancestor moved), so that systems such as
    // physics re-sync only what moved.
    uint64_t worldVersion() const { return m_WorldVersion; }

private:
    friend class GameObject;
    void Invalidate();
    void UpdateWorld() const;

    Vector3 m_LocalPosition{0.0f};
    Quaternion m_LocalRotation{1, 0, 0, 0};
    Vector3 m_LocalScale{1.0f};
    mutable Matrix4x4 m_World{1.0f};
    mutable bool m_WorldDirty = true;
    uint64_t m_WorldVersion = 1;
};

}  // namespace trilane
