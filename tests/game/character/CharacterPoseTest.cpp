// The character's pose reaches its drawn parts: the body and accessories rise, lean and squash
// with the Animator's state while the root stays where the controller put it; the legs' swing
// reaches the shaders.
#include <cmath>
#include <memory>

#include "game/GameTestSupport.h"
#include "game/character/CharacterPose.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/render/Shader.h"

namespace trilane::test {
namespace {

using Type = AnimatorControllerParameterType;

class CharacterPoseTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        controller = std::make_shared<AnimatorController>();
        controller->AddState("Pose", "pose", 1.0f, true);
    }
    // A character root with the animator, the pose and two parts: a body and a hat on it.
    CharacterPose* Spawn() {
        LifecycleBatch batch;
        root = GameObject::Create("Cat");
        body = GameObject::Create("Model", root->transform());
        hat = GameObject::Create("Hat", root->transform());
        hat->transform()->SetLocalPosition(Vector3(0, 1, 0));
        root->AddComponent<Animator>()->controller = controller;
        return root->AddComponent<CharacterPose>();
    }
    AnimatorState& state() { return controller->states.front(); }

    std::shared_ptr<AnimatorController> controller;
    GameObject *root = nullptr, *body = nullptr, *hat = nullptr;
};

TEST_F(CharacterPoseTest, SquashFlattensFromTheFeetAndWidens) {
    state().pose.squash = 0.5f;
    CharacterPose* pose = Spawn();
    Frames(2);
    EXPECT_NEAR(body->transform()->localScale().y, 0.5f, 1e-5f);
    EXPECT_GT(body->transform()->localScale().x, 1.0f);
    EXPECT_NEAR(hat->transform()->localPosition().y, 0.5f, 1e-5f);  // rides down with the body
    EXPECT_EQ(root->transform()->localPosition(), Vector3(0.0f));
    EXPECT_EQ(pose->limbSwing(), 0.0f);
}

TEST_F(CharacterPoseTest, LeanTipsTheBodyForwardOverTheFeetAndLiftRaisesIt) {
    state().pose.lean = 30.0f;
    state().pose.offsetY = 0.25f;
    Spawn();
    Frames(2);
    const Vector3 hatAt = hat->transform()->localPosition();
    EXPECT_NEAR(hatAt.z, std::sin(glm::radians(30.0f)), 1e-4f);  // forward is +z
    EXPECT_NEAR(hatAt.y, std::cos(glm::radians(30.0f)) + 0.25f, 1e-4f);
    EXPECT_NEAR(body->transform()->localPosition().y, 0.25f, 1e-5f);
}

TEST_F(CharacterPoseTest, SwingReachesTheShadersAndStopsWhenDisabled) {
    state().pose.swing = 30.0f;
    state().pose.cycles = 1.0f;
    CharacterPose* pose = Spawn();
    Frames(8);  // a quarter of the way into the cycle or so: the legs are out of rest
    EXPECT_NE(Shader::GetGlobalFloat("_LimbSwing"), 0.0f);
    EXPECT_LE(std::abs(Shader::GetGlobalFloat("_LimbSwing")), glm::radians(30.0f) + 1e-5f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_LimbTop"), pose->limbTop);
    pose->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Shader::GetGlobalFloat("_LimbSwing"), 0.0f);
}

}  // namespace
}  // namespace trilane::test
