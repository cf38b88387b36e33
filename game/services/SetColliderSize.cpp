/*
 * Copies the UI rectangle's width and height into the box collider and keeps the collider's depth;
 * without both parts it changes nothing.
 */
#include "game/services/SetColliderSize.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/UI.h"

namespace trilane {

void SetColliderSize::OnEnable() {
    auto* box = GetComponent<BoxCollider>();
    const RectTransform* rect = UI::RectOf(this);
    if (!box || !rect) return;
    const Rect area = rect->rect();
    box->size = Vector3(area.width, area.height, box->size.z);
}

}  // namespace trilane
