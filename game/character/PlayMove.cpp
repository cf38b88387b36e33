/*
 * Turns a tap into a world ray, and the ray's hit into a destination and a velocity that later
 * frames follow. HandleTap writes destPoint and moveDirection, Walk reads both, and Turn reads
 * only the direction. Update runs them in that order, so a tap already moves and turns the
 * character in its own frame. The direction is fixed at the tap and not recomputed on the way.
 */
#include "game/character/PlayMove.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace trilane {
namespace {

// The world ray from camera through a screen point (pixels, origin bottom left).
void ScreenRay(const Camera& camera, const Vector2& screen, Vector3& origin, Vector3& direction) {
    // At least 1, so that a zero-sized screen can't cause a division by zero below.
    const float w = static_cast<float>(std::max(1, Screen::width())),
                h = static_cast<float>(std::max(1, Screen::height()));
    const Matrix4x4 inverse = glm::inverse(camera.projectionMatrix(w / h) * camera.worldToCameraMatrix());
    // Pixels to -1..1: on a screen 800 wide, x = 600 gives 0.5.
    const Vector2 ndc(screen.x / w * 2 - 1, screen.y / h * 2 - 1);
    // The same screen point on the near and far clip planes; dividing by w afterwards undoes the
    // perspective.
    const Vector4 nearPoint = inverse * Vector4(ndc, -1, 1), farPoint = inverse * Vector4(ndc, 1, 1);
    origin = Vector3(nearPoint) / nearPoint.w;
    direction = glm::normalize(Vector3(farPoint) / farPoint.w - origin);
}

}  // namespace

void PlayMove::Update() {
    HandleTap();
    Walk();
    Turn();
}

void PlayMove::HandleTap() {
    if (Input::touchCount() < 1 || Input::GetTouch(0).phase != TouchPhase::Began) return;
    const Camera* camera = Camera::main();
    if (!camera) return;
    Vector3 origin, direction;
    ScreenRay(*camera, Input::GetTouch(0).position, origin, direction);
    RaycastHit hit;
    if (!Physics::Raycast(origin, direction, hit, k_MaxRayDistance)) return;
    destPoint = hit.point;
    if (const GameObject* effect = pointEffect.get())
        Destroy(Instantiate(*effect, hit.point, QuaternionIdentity()), 0.5f);
    Vector3 toPoint = destPoint - transform()->position();
    // Normalizing a zero vector would give NaN, so a tap at the character's own position yields no
    // direction.
    toPoint = glm::length(toPoint) > 0 ? glm::normalize(toPoint) : Vector3(0.0f);
    moveDirection = Vector3(moveSpeed * toPoint.x, -10.0f, moveSpeed * toPoint.z);
}

void PlayMove::Walk() {
    const Vector3 here = transform()->position();
    if (glm::length(destPoint - here) <= k_StopDistance) return;
    transform()->SetPosition(here + Vector3(moveDirection.x, 0, moveDirection.z) * Time::deltaTime());
}

void PlayMove::Turn() {
    const Vector3 flat(moveDirection.x, 0, moveDirection.z);
    if (glm::length(flat) <= 0) return;
    const Quaternion from = transform()->rotation(), to = LookRotation(glm::normalize(flat));
    // Taking abs treats q and -q as the one rotation they are, and min keeps rounding above 1 out
    // of acos.
    const float angle = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(from, to)))));
    const float step = k_TurnSpeed * Time::deltaTime();
    // With 90 degrees left and a step of 18, slerp gets 0.2; the first case also avoids dividing
    // by a zero angle.
    transform()->SetRotation(angle <= step ? to : glm::slerp(from, to, step / angle));
}

}  // namespace trilane
