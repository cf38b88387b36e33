#include "scenes/RunWorld.h"

#include <cmath>
#include <memory>

#include "game/character/CharacterCollider.h"
#include "game/character/CharacterInputController.h"
#include "game/track/ConsumableDatabase.h"
#include "game/track/TrackManager.h"
#include "game/track/WorldCurver.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace trilane {
namespace {

// Behind and above the runner's start (the controller stands at z = 2): the runner sits in the
// lower third of a portrait screen and the track climbs to the bent horizon above the middle.
// With the camera 3.2 units up, the bend hides the ground beyond about 45 units: the horizon.
constexpr float k_CurveStrength = 0.0015f;
// Linear fog that has swallowed everything by the bent horizon and spares the runner's surroundings.
constexpr float k_FogStart = 12.0f;
constexpr float k_FogEnd = 75.0f;
// The blob shadow: a soft dark disc a little wider than the runner.
constexpr float k_ShadowRadius = 0.45f;
constexpr int k_ShadowSegments = 20;
const Color k_ShadowColor{0.0f, 0.0f, 0.0f, 0.55f};
// The runner's body: about a character's size, standing on the ground.
const Vector3 k_BodySize{0.6f, 1.4f, 0.6f};
// Fast enough for the body to follow a jump arc at full speed.
constexpr float k_LaneChangeSpeed = 12.0f;

// The controller slides its camera rig to the new lane's x as a world coordinate, which holds only
// where the track runs along the world's z axis. So the rig it moves is a stand-in left at the
// world's origin (inactive: tweens still move it), and the camera, riding under the runner through curves, takes the
// stand-in's x as its own offset from the runner.
class LaneCameraSlide : public Component {
    TRILANE_COMPONENT(LaneCameraSlide)
public:
    Ref<Transform> slide;  // the stand-in the controller tweens

    void Fields(FieldVisitor& v) override { v("slide", slide); }
    void LateUpdate() override {
        const Transform* s = slide.get();
        if (!s) return;
        Vector3 p = transform()->localPosition();
        p.x = s->position().x;
        transform()->SetLocalPosition(p);
    }
};

// A flat disc facing up, its rim fading out through the vertex alpha.
std::shared_ptr<Mesh> ShadowDisc() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "BlobShadow";
    mesh->vertices.push_back(Vector3(0.0f));
    mesh->colors.push_back(Color(1.0f));
    for (int i = 0; i < k_ShadowSegments; ++i) {
        const float a = static_cast<float>(i) / k_ShadowSegments * 2.0f * Mathf::PI;
        mesh->vertices.push_back(Vector3(std::cos(a) * k_ShadowRadius, 0.0f, std::sin(a) * k_ShadowRadius));
        mesh->colors.push_back(Color(1.0f, 1.0f, 1.0f, 0.0f));
    }
    for (int i = 0; i < k_ShadowSegments; ++i) {
        mesh->triangles.push_back(0);
        mesh->triangles.push_back(1 + (i + 1) % k_ShadowSegments);
        mesh->triangles.push_back(1 + i);
    }
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

void BuildBlobShadow(GameObject* shadow) {
    shadow->AddComponent<MeshFilter>()->sharedMesh = ShadowDisc();
    auto material = std::make_shared<Material>();
    material->name = "BlobShadow";
    material->shader = "Shadow";
    material->color = k_ShadowColor;
    shadow->AddComponent<MeshRenderer>()->sharedMaterials = {material};
}

AudioSource* AddQuietSource(GameObject* owner) {
    auto* source = owner->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->outputAudioMixerGroup = "SFX";
    return source;
}

}  // namespace

WorldCamera BuildWorldCamera() {
    LifecycleBatch batch;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    cameraObject->transform()->SetPosition(k_RunCameraHome);
    cameraObject->transform()->SetLocalEulerAngles(k_RunCameraAngles);

    // The sky travels with the camera, so re-centring the world never moves it.
    GameObject* sky = GameObject::Create("Sky", cameraObject->transform());
    auto* skyFilter = sky->AddComponent<MeshFilter>();
    auto skyMaterial = std::make_shared<Material>();
    skyMaterial->name = "Sky";
    skyMaterial->shader = "Sky";
    sky->AddComponent<MeshRenderer>()->sharedMaterials = {skyMaterial};

    // On the camera: always active, and it travels with the runner, so re-centring leaves it be.
    cameraObject->AddComponent<WorldCurver>()->curveStrength = k_CurveStrength;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogStartDistance = k_FogStart;
    RenderSettings::fogEndDistance = k_FogEnd;
    return {camera, skyFilter};
}

TrackManager* BuildRunWorld(Scene&) {
    LifecycleBatch batch;
    const WorldCamera view = BuildWorldCamera();
    GameObject* cameraObject = view.camera->gameObject();
    MeshFilter* skyFilter = view.sky;
    GameObject* parallax = GameObject::Create("ParallaxRoot");

    GameObject* runner = GameObject::Create("CharacterController");
    auto* controller = runner->AddComponent<CharacterInputController>();
    AddQuietSource(runner);
    controller->laneChangeSpeed = k_LaneChangeSpeed;
    // Only a transform holding a number: inactive, so nothing treats it as part of the world.
    GameObject* slide = GameObject::Create("CameraLaneSlide");
    slide->SetActive(false);
    cameraObject->AddComponent<LaneCameraSlide>()->slide = slide->transform();
    controller->_mainCam = slide->transform();
    controller->powerupSource = AddQuietSource(GameObject::Create("PowerupSource", runner->transform()));
    controller->blobShadow = GameObject::Create("BlobShadow", runner->transform());
    BuildBlobShadow(controller->blobShadow.get());

    GameObject* bodyObject = GameObject::Create("CharacterCollider", runner->transform());
    auto* box = bodyObject->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = k_BodySize;
    box->center = Vector3(0.0f, k_BodySize.y * 0.5f, 0.0f);
    AddQuietSource(bodyObject);
    auto* body = bodyObject->AddComponent<CharacterCollider>();
    body->controller = controller;
    controller->characterCollider = body;

    GameObject* trackObject = GameObject::Create("TrackManager");
    auto* track = trackObject->AddComponent<TrackManager>();
    track->characterController = controller;
    track->skyMeshFilter = skyFilter;
    track->parallaxRoot = parallax->transform();
    // Empty until start-up fills it from the power-up package; the game manager gets the same one.
    track->consumableDatabase = std::make_shared<ConsumableDatabase>();

    // Both wait for Begin: the track needs the theme it sets, the runner is active only in a run.
    trackObject->SetActive(false);
    runner->SetActive(false);
    return track;
}

}  // namespace trilane
