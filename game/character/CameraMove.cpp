/*
 * Moves the object each frame by a speed-scaled share of the remaining gap, capped at 1 so it
 * cannot overshoot.
 */
#include "game/character/CameraMove.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace trilane {

void CameraMove::Update() {
    Transform* target = focusingTarget.get();
    if (!target) return;
    const float f = std::min(1.0f, Time::deltaTime() * moveSpeed);
    const Vector3 from = transform()->position();
    transform()->SetPosition(from + (target->position() - from) * f);
}

}  // namespace trilane
