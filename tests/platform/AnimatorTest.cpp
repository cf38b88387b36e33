/*
 * Runs a small animator controller built in code and checks its state changes, callbacks, poses
 * and handling of bad content. SetUp makes a new controller with idle, run, jump and hit states. A
 * test may add to it, then spawns an object with an animator, sets parameters and advances frames.
 * Recorders attached to states write into one shared list, so the order of exits and entries can
 * be compared as a whole.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/EngineTestSupport.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/core/GameObject.h"

namespace trilane::test {
namespace {

using Mode = AnimatorConditionMode;
using Type = AnimatorControllerParameterType;

// Writes "<event>:<label>" for each callback; the exit also records the "Dead" flag, the way the
// hit-recovery behaviour decides whether to restart the track.
class Recorder : public StateMachineBehaviour {
    TRILANE_BEHAVIOUR(Recorder)
public:
    // Must equal the name of the state it is attached to, or the exit is recorded as
    // ":wrong-state".
    std::string label;
    // Points to the fixture's list and is not owned. It must be set before an animator enters the
    // state, because the callbacks do not test it for null.
    std::vector<std::string>* out = nullptr;

    void Fields(FieldVisitor& v) override { v("label", label); }
    void OnStateEnter(Animator&, const AnimatorStateInfo&) override { out->push_back("enter:" + label); }
    void OnStateExit(Animator& a, const AnimatorStateInfo& info) override {
        out->push_back("exit:" + label + (a.GetBool("Dead") ? ":dead" : "") +
                       (info.IsName(label) ? "" : ":wrong-state"));
    }
};

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Behaviours are created by name, so this has to come before the first Attach().
        StateMachineBehaviour::Register("Recorder", [] { return std::make_unique<Recorder>(); });
        c = std::make_shared<AnimatorController>();
        c->name = "runner";
        c->AddParameter("Hit", Type::Trigger);
        c->AddParameter("Dead", Type::Bool);
        c->AddParameter("Moving", Type::Bool);
        c->AddParameter("JumpSpeed", Type::Float).defaultFloat = 1;
        c->AddParameter("RandomIdle", Type::Int);
        c->AddState("Idle", "idle", 2.0f, true);
        c->AddState("Run", "run", 0.5f, true).pose.bob = 0.2f;
        AnimatorState& jump = c->AddState("Jump", "jump", 1.0f, false);
        // The parameter scales the playing speed: at 2 the 1 s jump takes 0.5 s. Its default of 1
        // leaves the length as it is.
        jump.speedParameter = "JumpSpeed";
        jump.pose.arc = 1.0f;
        c->AddState("Hit", "hit", 0.5f, false);
        c->AddAnyStateTransition("Hit").AddCondition(Mode::If, "Hit");
        // With no condition besides the exit time, Hit goes on to Run when its 0.5 s are over.
        c->AddTransition("Hit", "Run").hasExitTime = true;
        c->AddTransition("Idle", "Run").AddCondition(Mode::If, "Moving");
    }

    // Call this before Spawn(): an animator works with its own copies of the behaviours, and the
    // default state is entered as soon as it is enabled. A failed ASSERT here ends only this
    // helper, not the test that called it.
    void Attach(const char* state, const char* label) {
        auto* r = dynamic_cast<Recorder*>(c->AddBehaviour(state, "Recorder"));
        ASSERT_NE(r, nullptr);
        r->label = label;
        r->out = &calls;
    }

    // The controller is assigned while the batch is still open, so the animator already has it
    // when it is enabled and enters Idle before this function's caller goes on.
    Animator* Spawn() {
        GameObject* go = GameObject::Create("Cat");
        LifecycleBatch batch;
        Animator* a = go->AddComponent<Animator>();
        a->controller = c;
        return a;
    }

    std::shared_ptr<AnimatorController> c;
    std::vector<std::string> calls;
};

TEST_F(AnimatorTest, TriggerFiresTransitionExitThenEnterAndIsConsumed) {
    Attach("Idle", "Idle");
    Attach("Hit", "Hit");
    Animator* a = Spawn();
    EXPECT_EQ(calls, (std::vector<std::string>{"enter:Idle"}));  // the default state is entered on enable

    a->SetTrigger("Hit");
    // One frame takes the any-state transition, with the exit of the old state before the entry of
    // the new one, and uses up the trigger.
    Frames(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Hit"));
    EXPECT_FALSE(a->GetTrigger(Animator::StringToHash("Hit")));
    EXPECT_EQ(calls, (std::vector<std::string>{"enter:Idle", "exit:Idle", "enter:Hit"}));

    // The any-state transition does not restart the hit on its own; a new trigger is needed.
    Frames(1);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(AnimatorTest, ExitTimeLeavesANonLoopingStateAtItsEnd) {
    Attach("Hit", "Hit");
    Animator* a = Spawn();
    a->SetTrigger("Hit");
    Frames(1, 0.1f);  // enters Hit this frame
    a->SetBool("Dead", true);
    // Hit was entered at time 0 in the frame before, so four frames make 0.4 s of 0.5 s, or 0.8.
    // The fifth reaches 1.0 and leaves. Dead was set after the entry, and the exit callback sees
    // its current value.
    Frames(4, 0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Hit"));
    EXPECT_NEAR(a->normalizedTime(), 0.8f, 1e-4f);
    Frames(1, 0.1f);
    EXPECT_EQ(a->currentState(), Animator::StringToHash("Run"));
    EXPECT_EQ(calls.back(), "exit:Hit:dead");
}

// The exit time is a point in each loop, and the condition must hold when that point is crossed.
// Setting Stop after the crossing at 0.5 therefore does nothing until 1.5.
TEST_F(AnimatorTest, LoopingExitTimeBelowOneWaitsForTheNextCrossing) {
    c->AddParameter("Stop", Type::Bool);
    AnimatorTransition& t = c->AddTransition("Run", "Idle");
    t.hasExitTime = true;
    t.exitTime = 0.5f;
    t.AddCondition(Mode::If, "Stop");
    Animator* a = Spawn();
    a->Play("Run");
    Frames(7, 0.05f);  // 0.35 s: normalised 0.7, past this loop's 0.5
    a->SetBool("Stop", true);
    Frames(7, 0.05f);  // normalised 1.4: the condition holds, but 1.5 is not yet crossed
    EXPECT_EQ(a->currentState(), Animator::StringToHash("Run"));
    // The 15th frame makes 0.75 s, which is 1.5 loops of the 0.5 s run.
    Frames(1, 0.05f);
    EXPECT_EQ(a->currentState(), Animator::StringToHash("Idle"));
}

TEST_F(AnimatorTest, ConditionModes) {
    struct Case {
        Mode mode;
        const char* parameter;
        float threshold;
        float failing;
        float passing;
    };
    // Greater and Less use the threshold itself as the failing value, which shows that both
    // comparisons are strict. If and IfNot look only at the bool, so their threshold of 0 has no
    // part in the result.
    const Case cases[] = {
        {Mode::Greater, "JumpSpeed", 0.5f, 0.5f, 0.6f},
        {Mode::Less, "JumpSpeed", 0.5f, 0.5f, 0.4f},
        {Mode::Equals, "RandomIdle", 2, 1, 2},
        {Mode::NotEqual, "RandomIdle", 2, 2, 3},
        {Mode::IfNot, "Dead", 0, 1, 0},
        {Mode::If, "Dead", 0, 0, 1},
    };
    for (const Case& k : cases) {
        // Each case needs a new controller; otherwise the Idle to Jump transition added by the
        // case before would still be there and could fire.
        SetUp();
        c->AddTransition("Idle", "Jump").AddCondition(k.mode, k.parameter, k.threshold);
        Animator* a = Spawn();
        auto set = [&](float v) {
            if (std::string(k.parameter) == "JumpSpeed")
                a->SetFloat(k.parameter, v);
            else if (std::string(k.parameter) == "RandomIdle")
                a->SetInteger(k.parameter, static_cast<int>(v));
            else
                a->SetBool(k.parameter, v != 0);
        };
        set(k.failing);
        // The failing value gets a frame of its own first, to show that the condition really holds
        // the animator back; then the same animator must move on.
        Frames(1);
        EXPECT_EQ(a->currentState(), Animator::StringToHash("Idle")) << "mode " << static_cast<int>(k.mode);
        set(k.passing);
        Frames(1);
        EXPECT_EQ(a->currentState(), Animator::StringToHash("Jump")) << "mode " << static_cast<int>(k.mode);
        TearDown();
    }
}

TEST_F(AnimatorTest, PlayJumpsAtOnceAndUnknownStatesAreLogged) {
    Attach("Idle", "Idle");
    Attach("Jump", "Jump");
    Animator* a = Spawn();
    // No frame is run here: Play() changes the state, its start time and the callbacks within the
    // call.
    a->Play(Animator::StringToHash("Jump"), 0.25f);
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("Jump"));
    // The state's name also matches with its layer in front.
    EXPECT_TRUE(info.IsName("Base Layer.Jump"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter:Idle", "exit:Idle", "enter:Jump"}));

    // An unknown name only warns, and the state that was playing stays.
    a->Play("Somersault");
    EXPECT_TRUE(log.Contains("\"Somersault\" could not be found", LogType::Warning));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Jump"));
}

TEST_F(AnimatorTest, CurrentStateLengthFollowsItsSpeedParameter) {
    Animator* a = Spawn();
    a->Play("Jump");
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().length, 1.0f);
    a->SetFloat("JumpSpeed", 2.0f);
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo();
    // The reported length follows the speed, 1.0 / 2 = 0.5, while clipLength stays that of the
    // clip itself.
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_FLOAT_EQ(info.clipLength, 1.0f);
    Frames(5, 0.05f);  // 0.25 s at double speed: half the jump, the top of its arc
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(a->pose().bodyOffsetY, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, PoseBlendsOverTheTransitionDuration) {
    c->AddParameter("Sliding", Type::Bool);
    c->AddState("Slide", "slide", 1.0f, false).pose.squash = 0.5f;
    AnimatorTransition& t = c->AddTransition("Idle", "Slide");
    t.AddCondition(Mode::If, "Sliding");
    t.duration = 0.2f;
    Animator* a = Spawn();
    a->SetBool("Sliding", true);
    Frames(1, 0.1f);  // enters Slide; the blend starts from the idle pose
    EXPECT_EQ(a->pose().squash, 0.0f);
    Frames(1, 0.1f);
    // After 0.1 s of the 0.2 s blend, half of the 0.5 squash shows.
    EXPECT_NEAR(a->pose().squash, 0.25f, 1e-5f);
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(a->pose().squash, 0.5f);
    Time::SetTimeScale(0);  // a paused game holds the animation
    const float before = a->normalizedTime();
    Frames(3, 0.1f);
    EXPECT_EQ(a->normalizedTime(), before);
}

TEST_F(AnimatorTest, UnknownParametersWarnOnceAndReadAsZero) {
    Animator* a = Spawn();
    for (int i = 0; i < 3; ++i) a->SetBool("Flying", true);
    a->SetFloat("Dead", 1.0f);
    EXPECT_FALSE(a->GetBool("Flying"));
    // The three calls for Flying give one warning together, and the wrong type for Dead gives the
    // other. Reading Flying adds none.
    EXPECT_EQ(log.Count(LogType::Warning), 2);
    EXPECT_TRUE(log.Contains("'Flying' does not exist"));
    EXPECT_TRUE(log.Contains("'Dead' is a bool, not a float"));
}

TEST_F(AnimatorTest, ReEnablingStartsOverFromTheDefaults) {
    Animator* a = Spawn();
    a->SetBool("Moving", true);
    Frames(1);
    ASSERT_EQ(a->currentState(), Animator::StringToHash("Run"));
    a->gameObject()->SetActive(false);
    Frames(3);  // a disabled animator is not evaluated
    a->gameObject()->SetActive(true);
    // Enabling alone puts the animator back in Idle, with no frame needed. Moving is back at its
    // default too, or the next frame would lead to Run again.
    EXPECT_EQ(a->currentState(), Animator::StringToHash("Idle"));
    EXPECT_FALSE(a->GetBool("Moving"));
}

TEST_F(AnimatorTest, EachAnimatorGetsItsOwnBehaviours) {
    Attach("Idle", "Idle");
    Animator* first = Spawn();
    GameObject* copy = Instantiate(*first->gameObject());
    // The copy enters Idle through its own recorder as soon as it is instantiated, and both
    // recorders write to the same list. The controller itself is shared, not copied.
    EXPECT_EQ(calls, (std::vector<std::string>{"enter:Idle", "enter:Idle"}));
    EXPECT_NE(copy->GetComponent<Animator>(), first);
    EXPECT_EQ(copy->GetComponent<Animator>()->controller, c);
}

// Fails on entry, to show that an exception from a behaviour stays out of the frame loop.
class Thrower : public StateMachineBehaviour {
    TRILANE_BEHAVIOUR(Thrower)
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo&) override { throw std::runtime_error("boom"); }
};

TEST_F(AnimatorTest, AFailingBehaviourIsLoggedAndTheAnimatorGoesOn) {
    // This overload takes over a finished instance, so Thrower needs no registered name.
    c->AddBehaviour("Hit", std::make_unique<Thrower>());
    Animator* a = Spawn();
    a->SetTrigger("Hit");
    Frames(1);
    EXPECT_TRUE(log.Contains("OnStateEnter of state behaviour Thrower on \"Cat\" failed: boom", LogType::Error));
    // Long enough for Hit to play out: the failed callback did not undo the entry, and the exit
    // time still leads to Run.
    Frames(20);
    EXPECT_EQ(a->currentState(), Animator::StringToHash("Run"));
}

// A condition on a missing parameter counts as not met, rather than being dropped, which would let
// the second transition fire. The first one has no state to go to, so Idle stays.
TEST_F(AnimatorTest, BadContentIsLoggedAndIgnored) {
    c->AddTransition("Idle", "Nowhere");
    c->AddTransition("Idle", "Run").AddCondition(Mode::If, "Missing");
    EXPECT_EQ(c->AddBehaviour("Nowhere", "Recorder"), nullptr);
    EXPECT_EQ(c->AddBehaviour("Idle", "NoSuchBehaviour"), nullptr);
    Animator* a = Spawn();
    Frames(2);
    EXPECT_EQ(a->currentState(), Animator::StringToHash("Idle"));
    EXPECT_TRUE(log.Contains("\"Idle\" -> \"Nowhere\" names a state that does not exist", LogType::Error));
    EXPECT_TRUE(log.Contains("missing parameter \"Missing\"", LogType::Error));
    EXPECT_TRUE(log.Contains("\"NoSuchBehaviour\"", LogType::Error));
}

// The 32-bit FNV-1a value is kept in a signed int. Both constants are above 2147483647, so they
// become negative, and the casts make the expected values match.
TEST(AnimatorHash, IsFnv1a) {
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xE40C292Cu));
    EXPECT_NE(Animator::StringToHash("Jumping"), Animator::StringToHash("Sliding"));
}

}  // namespace
}  // namespace trilane::test
