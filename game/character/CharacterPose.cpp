#include "game/character/CharacterPose.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Shader.h"

namespace trilane {

void CharacterPose::Start() {
    m_SwingId = Shader::PropertyToID("_LimbSwing");
    m_LimbTopId = Shader::PropertyToID("_LimbTop");
    Capture();
}

void CharacterPose::Capture() {
    Transform* root = transform();
    m_PartCount = 0;
    for (int i = 0; i < root->childCount() && m_PartCount < k_MaxParts; ++i) {
        Transform* child = root->GetChild(i);
        m_Parts[static_cast<size_t>(m_PartCount++)] = {child, child->localPosition(), child->localRotation(),
                                                       child->localScale()};
    }
    m_Captured = true;
}

void CharacterPose::ReadPose(const Animator& animator) {
    const Pose& p = animator.pose();
    m_Lift = p.bodyOffsetY;
    m_LeanDegrees = p.lean;
    m_Squash = Mathf::Clamp(p.squash, 0.0f, 0.9f);
    m_LimbSwing = glm::radians(p.swingAmplitude * swingScale) * std::sin(p.swingPhase);
}

CharacterPose::Placement CharacterPose::Place(const Vector3& restPosition, const Quaternion& restRotation,
                                              const Vector3& restScale) const {
    // Squashed from the feet up and widened a little, so a slide reads as a crouch, not a shrink.
    const float widen = 1.0f + m_Squash * squashWidening;
    const Vector3 squash(widen, 1.0f - m_Squash, widen);
    // Pitched about the feet, so that a lean tips the body over its legs.
    const Quaternion lean = EulerToQuaternion(Vector3(m_LeanDegrees, 0.0f, 0.0f));
    Placement out;
    out.position = lean * (restPosition * squash) + Vector3(0.0f, m_Lift, 0.0f);
    out.rotation = lean * restRotation;
    out.scale = restScale * squash;
    return out;
}

void CharacterPose::LateUpdate() {
    const Animator* animator = GetComponent<Animator>();
    if (!animator || !animator->isInitialized()) return;
    if (!m_Captured) Capture();
    ReadPose(*animator);
    for (int i = 0; i < m_PartCount; ++i) {
        Part& part = m_Parts[static_cast<size_t>(i)];
        Transform* t = part.transform.get();
        if (!t) continue;
        const Placement p = Place(part.position, part.rotation, part.scale);
        t->SetLocalPosition(p.position);
        t->SetLocalRotation(p.rotation);
        t->SetLocalScale(p.scale);
    }
    Shader::SetGlobalFloat(m_SwingId, m_LimbSwing);
    Shader::SetGlobalFloat(m_LimbTopId, limbTop);
}

void CharacterPose::OnDisable() {
    // Legs of anything else drawn with the character shader (the loadout's preview) stand still.
    if (m_Captured) Shader::SetGlobalFloat(m_SwingId, 0.0f);
}

}  // namespace trilane
