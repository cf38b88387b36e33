#pragma once
// Showcase-scene mover: tap the floor and the character walks there. A tap (touch 0 beginning)
// casts a ray from the main camera through the finger, at most 500 units; on a hit the point
// becomes the destination, pointEffect is spawned there for 0.5 s, and the character heads for
// it at moveSpeed while it is more than 1.2 units away, turning at most 360 degrees per second.
//
// The engine has no character-controller body, so the object's own transform is moved, along
// the ground plane: the downward part of moveDirection (a pull that keeps a physics body on the
// floor) is kept for its meaning but not applied.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace trilane {

class PlayMove : public Component {
    TRILANE_COMPONENT(PlayMove)
public:
    float moveSpeed = 3.0f;       // world units per second across the floor
    Vector3 destPoint{0.0f};      // where it walks to; its own position when it starts
    Vector3 moveDirection{0.0f};  // velocity towards destPoint, world units per second (y: -10)
    Ref<GameObject> pointEffect;  // template shown where the tap hit; may be unset

    static constexpr float k_MaxRayDistance = 500.0f;
    static constexpr float k_StopDistance = 1.2f;
    static constexpr float k_TurnSpeed = 360.0f;  // degrees per second

    void Fields(FieldVisitor& v) override {
        v("moveSpeed", moveSpeed);
        v("pointEffect", pointEffect);
    }
    void Start() override { destPoint = transform()->position(); }
    void Update() override;

private:
    void HandleTap();
    void Walk();
    void Turn();
};

}  // namespace trilane
