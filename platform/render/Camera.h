#pragma once
// A viewpoint: perspective projection, clear colour and the layers it draws. Renderers draw from
// Camera::main(). The camera looks along its transform's forward (+z), up is its +y.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace trilane {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera final : public Component {
    TRILANE_COMPONENT(Camera)
public:
    Camera() = default;
    Camera(const Camera& other) = default;
    ~Camera() override;

    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;  // world units
    float farClipPlane = 1000;   // world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    int cullingMask = -1;    // bit per layer that this camera draws
    float depth = 0;         // draw order among cameras; lower first
    bool mainCamera = true;  // candidate for Camera::main() (a preview camera sets false)

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera marked mainCamera, in the order they were enabled; null if none.
    static Camera* main();
    // Active and enabled cameras, in enable order.
    static int allCamerasCount();
    static Camera* allCameras(int index);

    // Right-handed GL-style matrices: view space looks down -z.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix(float aspect) const;
    // World point to viewport (0..1 from the bottom left; z = distance in front of the camera).
    Vector3 WorldToViewportPoint(const Vector3& world, float aspect) const;
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }
};

}  // namespace trilane
