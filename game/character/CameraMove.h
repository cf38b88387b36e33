#pragma once
// Authoring helper: eases its object towards a target every frame (a camera rig that trails
// the character in showcase scenes).
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace trilane {

class CameraMove : public Component {
    TRILANE_COMPONENT(CameraMove)
public:
    Ref<Transform> focusingTarget;  // followed; nothing happens while unset
    float moveSpeed = 0.8f;         // share of the remaining distance covered per second (capped at all of it)

    void Fields(FieldVisitor& v) override {
        v("focusingTarget", focusingTarget);
        v("moveSpeed", moveSpeed);
    }
    void Update() override;
};

}  // namespace trilane
