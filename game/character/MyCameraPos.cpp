/*
 * Slides the camera rig to the slot's x, doing nothing while either reference is null.
 */
#include "game/character/MyCameraPos.h"

#include "platform/tween/Tween.h"

namespace trilane {

Ref<MyCameraPos> MyCameraPos::s_Instance;

void MyCameraPos::ChangeCameraX() {
    Transform* cam = _mainCam.get();
    Transform* slot = _CatSlot.get();
    if (!cam || !slot) return;
    Tween::MoveX(cam, slot->localPosition().x, 0.1f);
}

}  // namespace trilane
