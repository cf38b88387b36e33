#pragma once
// What a renderer is asked to draw this frame: the camera and the target size. Built by Graphics
// in the Render stage; valid for the duration of one Render call.
#include "platform/core/Math.h"

namespace trilane {

class Camera;

struct RenderView {
    const Camera* camera = nullptr;  // Camera::main(); null = nothing to draw but the clear
    int width = 0;                   // target size in pixels
    int height = 0;
    float aspect = 1;            // width / height
    Matrix4x4 view{1.0f};        // world to camera
    Matrix4x4 projection{1.0f};  // camera to clip
    int frame = 0;               // Time::frameCount() of the frame being drawn
};

}  // namespace trilane
