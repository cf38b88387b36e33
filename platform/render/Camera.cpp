/*
 * Keeps a process-wide list of enabled cameras and derives view and projection matrices from a
 * camera's transform and fields. Enabling and disabling maintain the list, and the static lookups
 * walk it, checking each entry again before they use it. The matrices are computed afresh on each
 * call, so changes to the transform or fields show at once.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/ActiveList.h"
#include "platform/core/Transform.h"

namespace trilane {
namespace {

ActiveList<Camera>& Cameras() {
    static ActiveList<Camera> list;
    return list;
}

}  // namespace

// Removed here as well, so that the list cannot keep a pointer to a destroyed camera.
Camera::~Camera() { Cameras().Remove(this); }

void Camera::Fields(FieldVisitor& v) {
    v("fieldOfView", fieldOfView);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("backgroundColor", backgroundColor);
    v("clearFlags", clearFlags);
    v("cullingMask", cullingMask);
    v("depth", depth);
    v("mainCamera", mainCamera);
}

void Camera::OnEnable() { Cameras().Add(this); }
void Camera::OnDisable() { Cameras().Remove(this); }

Camera* Camera::main() {
    for (Camera* c : Cameras().items())
        if (c && c->mainCamera && c->isActiveAndEnabled()) return c;
    return nullptr;
}

int Camera::allCamerasCount() {
    int n = 0;
    for (Camera* c : Cameras().items())
        if (c && c->isActiveAndEnabled()) ++n;
    return n;
}

Camera* Camera::allCameras(int index) {
    for (Camera* c : Cameras().items())
        if (c && c->isActiveAndEnabled() && index-- == 0) return c;
    return nullptr;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    const Vector3 eye = t->position();
    // glm's lookAt is right-handed: with z forward and y up its side axis is world -x, which would
    // show the scene mirrored. Our world is x right, so the side row is turned round.
    return glm::scale(Matrix4x4(1.0f), Vector3(-1.0f, 1.0f, 1.0f)) * glm::lookAt(eye, eye + t->forward(), t->up());
}

Matrix4x4 Camera::projectionMatrix(float aspect) const {
    const float safeAspect = aspect > 0 ? aspect : 1.0f;
    // Unusable planes are replaced so that the matrix stays finite: near 0.3 with far 0.2 gives a
    // far plane of 1.3.
    const float nearPlane = nearClipPlane > 0 ? nearClipPlane : 0.01f;
    const float farPlane = farClipPlane > nearPlane ? farClipPlane : nearPlane + 1.0f;
    return glm::perspective(glm::radians(Mathf::Clamp(fieldOfView, 1.0f, 179.0f)), safeAspect, nearPlane, farPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world, float aspect) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = projectionMatrix(aspect) * view;
    // clip.w equals the distance in front of the camera, so 0 means the point lies in the camera's
    // own plane and cannot be divided. Behind the camera the returned z is negative and x and y
    // come out flipped, so callers need to check z first.
    if (clip.w == 0) return Vector3(0.5f, 0.5f, -view.z);
    return Vector3(clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, -view.z);
}

}  // namespace trilane
