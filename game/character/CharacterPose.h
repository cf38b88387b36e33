#pragma once
// Shows the Animator's procedural Pose on the character: a component on the character's root
// that, after the animation stage (LateUpdate), places every direct child of the root (the body
// model and the accessories) by the pose: raised by the bob or the jump arc, pitched by the lean
// about the feet, squashed for a slide. The limbs' swing cannot be a child's transform (a model is
// one mesh), so it is handed to the "Character" shader through two global shader values:
// "_LimbSwing" (radians of forward swing of the first diagonal pair of legs, the other pair
// opposite) and "_LimbTop" (model height in world units below which a vertex is a leg).
//
// Why the children and not the renderer's model hook: the hook belongs to the GL renderer, which
// game code cannot reach; moving the children keeps culling bounds, the null renderer and the
// loadout's preview consistent with what is drawn. The root itself is never moved, so the
// controller's placement and the collider stay exact.
//
// The rest placement of the children is taken at Start; per frame it writes transforms and two
// globals and allocates nothing (the children are captured once, at most k_MaxParts).
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace trilane {

class Animator;

class CharacterPose : public Component {
    TRILANE_COMPONENT(CharacterPose)
public:
    static constexpr int k_MaxParts = 8;

    float limbTop = 0.3f;          // world units above the feet where the legs end
    float swingScale = 1.0f;       // share of the pose's swing amplitude given to the legs
    float squashWidening = 0.35f;  // how much wider the body gets per unit of squash

    void Fields(FieldVisitor& v) override {
        v("limbTop", limbTop);
        v("swingScale", swingScale);
        v("squashWidening", squashWidening);
    }
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    // The pose's effect on one part at rest (lp, lr, ls): exposed for tests.
    struct Placement {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    Placement Place(const Vector3& restPosition, const Quaternion& restRotation, const Vector3& restScale) const;
    float limbSwing() const { return m_LimbSwing; }

private:
    struct Part {
        Ref<Transform> transform;
        Vector3 position{0.0f};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1.0f};
    };
    void Capture();
    void ReadPose(const Animator& animator);

    std::array<Part, k_MaxParts> m_Parts{};
    int m_PartCount = 0;
    bool m_Captured = false;
    // This frame's pose, already in the units applied.
    float m_Lift = 0, m_LeanDegrees = 0, m_Squash = 0, m_LimbSwing = 0;
    int m_SwingId = 0, m_LimbTopId = 0;
};

}  // namespace trilane
