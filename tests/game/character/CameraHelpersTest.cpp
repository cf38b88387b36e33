/*
 * Checks three small helpers: a rig that closes in on a target, a camera slot that tweens the
 * camera sideways, and a function that puts renderers on a layer. The first two do their work over
 * time, so their tests set positions, run frames of known length and compare where things ended
 * up. The layer helper acts at once and needs no frames.
 */
#include "game/GameTestSupport.h"
#include "game/character/CameraMove.h"
#include "game/character/Helpers.h"
#include "game/character/MyCameraPos.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace trilane::test {
namespace {

class CameraHelpersTest : public GameTest {};

TEST_F(CameraHelpersTest, CameraMoveCoversItsShareOfTheDistanceEachFrame) {
    auto* rig = GameObject::Create("Rig")->AddComponent<CameraMove>();
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition(Vector3(10, 0, 0));
    Frames(1);
    EXPECT_FLOAT_EQ(rig->transform()->position().x, 0) << "no target yet";
    rig->focusingTarget = target->transform();
    rig->moveSpeed = 3.0f;
    Frames(1, 0.1f);  // 0.1 s x 3 = 30 % of the way
    EXPECT_NEAR(rig->transform()->position().x, 3.0f, 1e-4f);
    // 1 s x 3 would be a share of 3; uncapped, the rig would go from 3 to 3 + 7 x 3 = 24 and
    // overshoot the target at 10.
    Frames(1, 1.0f);  // the share is capped at all of it
    EXPECT_NEAR(rig->transform()->position().x, 10.0f, 1e-4f);
}

TEST_F(CameraHelpersTest, MyCameraPosSlidesTheCameraToTheSlot) {
    GameObject* holder = GameObject::Create("Holder");
    auto* pos = holder->AddComponent<MyCameraPos>();
    EXPECT_EQ(MyCameraPos::Instance(), pos);
    GameObject* cam = GameObject::Create("Cam");
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition(Vector3(5, 0, 0));
    GameObject* slot = GameObject::Create("Slot", parent->transform());
    // Under a parent at x = 5 the slot stands at world x = 3, so the local and the world reading
    // give different results.
    slot->transform()->SetLocalPosition(Vector3(-2, 0, 0));
    pos->_mainCam = cam->transform();
    pos->_CatSlot = slot->transform();
    pos->ChangeCameraX();
    Frames(6);  // 0.2 s, past the 0.1 s tween
    EXPECT_NEAR(cam->transform()->position().x, -2.0f, 1e-4f) << "the slot's local x, not its world x";
}

TEST_F(CameraHelpersTest, SetRendererLayerRecursiveReachesEveryRendererInactiveOnesToo) {
    GameObject* root = GameObject::Create("Root");
    GameObject* body = GameObject::Create("Body", root->transform());
    body->AddComponent<MeshRenderer>();
    GameObject* hat = GameObject::Create("Hat", body->transform());
    hat->AddComponent<MeshRenderer>();
    hat->SetActive(false);
    GameObject* empty = GameObject::Create("Empty", root->transform());
    Helpers::SetRendererLayerRecursive(root, 5);
    EXPECT_EQ(body->layer(), 5);
    EXPECT_EQ(hat->layer(), 5);
    // Objects without a renderer keep their layer, the root included, although the search passes
    // through them to reach their children.
    EXPECT_EQ(empty->layer(), 0);
    EXPECT_EQ(root->layer(), 0);
    Helpers::SetRendererLayerRecursive(nullptr, 5);  // nothing to do, nothing breaks
}

}  // namespace
}  // namespace trilane::test
