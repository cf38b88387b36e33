#pragma once
// The run's objects in the game scene: the track manager (inactive until a run begins), the
// runner's controller with its collision body and blob shadow, the main camera, the parallax
// root of the clouds and the sky. The title's view of the world shares the camera.
#include "platform/core/Math.h"

namespace trilane {

class Scene;

// Where the main camera rests between runs (and sits relative to the runner during one): behind
// and above, looking slightly down the track.
inline constexpr Vector3 k_RunCameraHome{0.0f, 3.2f, -3.2f};
inline constexpr Vector3 k_RunCameraAngles{13.0f, 0.0f, 0.0f};
class Camera;
class MeshFilter;
class TrackManager;

// The camera that looks at the world, resting at its home with the world's bend and fog, and the
// sky that travels with it (its mesh filter waits for a theme's sky).
struct WorldCamera {
    Camera* camera;
    MeshFilter* sky;
};
// Builds them in the active scene.
WorldCamera BuildWorldCamera();

// Builds them in the active scene and wires their references; returns the track manager.
TrackManager* BuildRunWorld(Scene& scene);

}  // namespace trilane
