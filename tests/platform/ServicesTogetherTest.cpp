// The engine services working together the way the run uses them: a trigger contact drives an
// animator, whose state exit calls a state behaviour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EngineTestSupport.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace trilane::test {
namespace {

class ExitCounter : public StateMachineBehaviour {
    TRILANE_BEHAVIOUR(ExitCounter)
public:
    // Static, so the test can read it without holding the instance that the registered factory
    // makes. It outlives a test and is therefore zeroed at the start.
    static inline int exits = 0;
    void OnStateExit(Animator&, const AnimatorStateInfo&) override { ++exits; }
};

// Sets the animator's "Hit" trigger whenever something on the obstacle layer touches it.
class HitOnContact : public Component {
    TRILANE_COMPONENT(HitOnContact)
public:
    Ref<Animator> animator;
    void OnTriggerEnter(Collider& other) override {
        // The animator must be assigned before the first contact, as it is used here unchecked.
        if (other.gameObject()->layer() == 9) animator->SetTrigger("Hit");
    }
};

using ServicesTogetherTest = EngineTest;

TEST_F(ServicesTogetherTest, ATriggerContactFiresATransitionWhoseStateExitCallsItsBehaviour) {
    ExitCounter::exits = 0;
    // Registered first, because AddBehaviour below asks for the behaviour by this name.
    StateMachineBehaviour::Register("ExitCounter", [] { return std::make_unique<ExitCounter>(); });
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("Hit", AnimatorControllerParameterType::Trigger);
    controller->AddState("Run", "run", 0.5f, true);
    controller->AddState("Hit", "hit", 0.5f, false);
    controller->AddTransition("Run", "Hit").AddCondition(AnimatorConditionMode::If, "Hit");
    // The way back waits for exit time instead of a condition, so the animator is still in "Hit"
    // when the test looks two frames after the move.
    controller->AddTransition("Hit", "Run").hasExitTime = true;
    ASSERT_NE(controller->AddBehaviour("Run", "ExitCounter"), nullptr);

    GameObject* runner = GameObject::Create("Runner");
    GameObject* obstacle = GameObject::Create("Obstacle");
    {
        // Controller, animator reference, layer and position are all set inside this scope, which
        // closes before the first frame runs.
        LifecycleBatch batch;
        auto* box = runner->AddComponent<BoxCollider>();
        box->isTrigger = true;
        auto* animator = runner->AddComponent<Animator>();
        animator->controller = controller;
        runner->AddComponent<HitOnContact>()->animator = animator;
        obstacle->SetLayer(9);
        obstacle->AddComponent<BoxCollider>()->isTrigger = true;
        obstacle->transform()->SetPosition({0, 0, 5});
    }
    Frames(3);
    // Five units apart the boxes do not touch, so "Run" has not been left.
    EXPECT_EQ(ExitCounter::exits, 0);
    // Now the boxes overlap. The contact sets the trigger, the trigger fires the transition, and
    // leaving "Run" must count exactly once.
    obstacle->transform()->SetPosition({0, 0, 0.5f});
    Frames(2);
    auto* animator = runner->GetComponent<Animator>();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Hit"));
    EXPECT_EQ(ExitCounter::exits, 1);
}

}  // namespace
}  // namespace trilane::test
