#pragma once
// Scene control hook: slides the main camera rig sideways to the character slot's x. Nothing in
// the game calls it; scene buttons may.
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace trilane {

class MyCameraPos : public Component {
    TRILANE_COMPONENT(MyCameraPos)
public:
    Ref<Transform> _mainCam;  // the camera rig that moves
    Ref<Transform> _CatSlot;  // its local x is where the rig goes

    // The component created last; null once it is destroyed.
    static MyCameraPos* Instance() { return s_Instance.get(); }

    void Fields(FieldVisitor& v) override {
        v("_mainCam", _mainCam);
        v("_CatSlot", _CatSlot);
    }
    void Awake() override { s_Instance = this; }
    // Tweens _mainCam's world x to _CatSlot's local x over 0.1 s.
    void ChangeCameraX();

private:
    static Ref<MyCameraPos> s_Instance;
};

}  // namespace trilane
