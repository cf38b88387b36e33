// The engine's own rules, whatever the game builds on them: the order of a frame's stages and
// callbacks, and that game code failing in any of them is logged while the frame goes on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/EngineTestSupport.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiEvent.h"

namespace trilane::test {
namespace {

using Calls = std::vector<std::string>;

// Writes each stage it is called in; destroys its object in the LateUpdate of its second frame.
class OrderProbe : public Component {
    TRILANE_COMPONENT(OrderProbe)
public:
    Calls* calls = nullptr;
    int lateUpdates = 0;

    void Awake() override { calls->push_back("Awake"); }
    void OnEnable() override { calls->push_back("OnEnable"); }
    void Start() override {
        calls->push_back("Start");
        StartCoroutine(EveryFrame());
        InvokeRepeating("tick", 0, 0.001f, [this] { calls->push_back("invoke"); });
    }
    void OnTriggerEnter(Collider&) override { calls->push_back("trigger"); }
    void Update() override { calls->push_back("Update"); }
    void LateUpdate() override {
        calls->push_back("LateUpdate");
        if (++lateUpdates == 2) Destroy(gameObject());
    }
    void OnDisable() override { calls->push_back("OnDisable"); }
    void OnDestroy() override { calls->push_back("OnDestroy"); }

    Routine EveryFrame() {
        for (;;) {
            calls->push_back("routine");
            co_await NextFrame{};
        }
    }
};

class OrderBehaviour : public StateMachineBehaviour {
    TRILANE_BEHAVIOUR(OrderBehaviour)
public:
    Calls* calls = nullptr;
    void OnStateUpdate(Animator&, const AnimatorStateInfo&) override { calls->push_back("animator"); }
};

class EngineRulesTest : public EngineTest {
protected:
    void TearDown() override {
        for (int id : hooks) Engine::Get().RemoveHook(id);
        EngineTest::TearDown();
    }
    void Hook(FrameStage stage, std::function<void()> fn) {
        hooks.push_back(Engine::Get().AddHook(stage, std::move(fn)));
    }
    // A solid box that a trigger placed on it touches.
    static void Wall() { GameObject::Create("wall")->AddComponent<BoxCollider>()->size = Vector3(1); }
    static BoxCollider* Trigger(GameObject* go) {
        auto* box = go->AddComponent<BoxCollider>();
        box->size = Vector3(1);
        box->isTrigger = true;
        return box;
    }
    // An animator in a looping state whose behaviour is given, so that it is called every frame.
    static Animator* Animated(GameObject* go, std::unique_ptr<StateMachineBehaviour> behaviour) {
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Loop", "loop", 1.0f, true);
        controller->AddBehaviour("Loop", std::move(behaviour));
        auto* a = go->AddComponent<Animator>();
        a->controller = controller;
        return a;
    }

    std::vector<int> hooks;
    Calls calls;
};

TEST_F(EngineRulesTest, EachFrameRunsItsStagesInOneOrder) {
    Hook(FrameStage::Input, [this] { calls.push_back("input"); });
    Hook(FrameStage::Render, [this] { calls.push_back("render"); });
    Wall();
    GameObject* go = GameObject::Create("probe");
    Trigger(go);
    auto behaviour = std::make_unique<OrderBehaviour>();
    behaviour->calls = &calls;
    Animated(go, std::move(behaviour));
    OrderProbe* probe = nullptr;
    {
        LifecycleBatch batch;  // Awake and OnEnable wait until the probe knows where to write
        probe = go->AddComponent<OrderProbe>();
        probe->calls = &calls;
    }
    Tween::Float(
        probe, [] { return 0.0f; }, [this](float) { calls.push_back("tween"); }, 1, 10);

    const auto frame = [this] {
        calls.clear();
        Frames(1);
        return calls;
    };
    EXPECT_EQ(calls, (Calls{"Awake", "OnEnable"}));
    // A component's first frame: Start (whose routine takes its first step at once), the physics
    // step's triggers, then the stages of every frame.
    EXPECT_EQ(frame(), (Calls{"input", "Start", "routine", "trigger", "Update", "invoke", "animator", "tween",
                              "LateUpdate", "render"}));
    // Its last: the destroy asked for in LateUpdate takes effect before the frame is drawn.
    EXPECT_EQ(frame(), (Calls{"input", "Update", "routine", "invoke", "animator", "tween", "LateUpdate", "OnDisable",
                              "OnDestroy", "render"}));
    EXPECT_EQ(frame(), (Calls{"input", "render"}));
}

// Game code that throws from any of the engine's callbacks.
class FailingPart : public Component {
    TRILANE_COMPONENT(FailingPart)
public:
    std::string failIn;
    UiEvent<> clicked;

    static void Fail() { throw std::runtime_error("boom"); }
    void Start() override {
        if (failIn == "Start") Fail();
        if (failIn == "Invoke") Invoke("later", 0, [] { Fail(); });
        if (failIn == "Routine") StartCoroutine(FailNextFrame());
        if (failIn == "Routine wait") StartCoroutine(WaitOnAFailingCondition());
        if (failIn == "UI listener") clicked.AddListener([] { Fail(); });
    }
    void Update() override {
        if (failIn == "Update") Fail();
        if (failIn == "UI listener") clicked.Invoke();
    }
    void OnTriggerEnter(Collider&) override {
        if (failIn == "OnTriggerEnter") Fail();
    }
    Routine FailNextFrame() {
        co_await NextFrame{};
        Fail();
    }
    Routine WaitOnAFailingCondition() {
        co_await WaitUntil{[] {
            Fail();
            return true;
        }};
    }
};

class FailingBehaviour : public StateMachineBehaviour {
    TRILANE_BEHAVIOUR(FailingBehaviour)
public:
    void OnStateUpdate(Animator&, const AnimatorStateInfo&) override { FailingPart::Fail(); }
};

// Counts the frames that reached their end.
class Witness : public Component {
    TRILANE_COMPONENT(Witness)
public:
    int lateUpdates = 0;
    void LateUpdate() override { ++lateUpdates; }
};

TEST_F(EngineRulesTest, GameCodeThatThrowsIsLoggedAndTheFrameGoesOn) {
    struct Case {
        const char* failIn;
        std::function<void(GameObject*)> extra;  // what the case needs beyond a FailingPart
        std::string message;
    };
    const Case cases[] = {
        {"Start", {}, "Start of FailingPart on \"Start\" failed: boom"},
        {"Update", {}, "Update of FailingPart on \"Update\" failed: boom"},
        {"OnTriggerEnter",
         [](GameObject* go) {
             Trigger(go);
             Wall();
         },
         "OnTriggerEnter of FailingPart on \"OnTriggerEnter\" failed: boom"},
        {"Invoke", {}, "Invoke of FailingPart on \"Invoke\" failed: boom"},
        {"Routine", {}, "Routine of FailingPart on \"Routine\" failed: boom"},
        {"Routine wait", {}, "Routine wait of FailingPart on \"Routine wait\" failed: boom"},
        {"Tween setter",
         [](GameObject* go) {
             Tween::Float(
                 go->transform(), [] { return 0.0f; }, [](float) { FailingPart::Fail(); }, 1, 1);
         },
         "Tween setter of Transform on \"Tween setter\" failed: boom"},
        {"Tween completion callback",
         [](GameObject* go) {
             Tween::Scale(go->transform(), Vector3(2), 0.05f).SetOnComplete([] { FailingPart::Fail(); });
         },
         "Tween completion callback of Transform on \"Tween completion callback\" failed: boom"},
        {"OnStateUpdate", [](GameObject* go) { Animated(go, std::make_unique<FailingBehaviour>()); },
         "OnStateUpdate of state behaviour FailingBehaviour on \"OnStateUpdate\" failed: boom"},
        {"UI listener", {}, "UI listener failed: boom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failIn);
        Engine::Get().Reset();
        log.Clear();
        auto* witness = GameObject::Create("witness")->AddComponent<Witness>();
        GameObject* go = GameObject::Create(c.failIn);
        go->AddComponent<FailingPart>()->failIn = c.failIn;
        if (c.extra) c.extra(go);
        EXPECT_NO_THROW(Frames(4));
        EXPECT_TRUE(log.Contains(c.message, LogType::Error)) << (log.entries().empty() ? "" : log.entries()[0].message);
        EXPECT_EQ(witness->lateUpdates, 4) << "every frame ran to its end";
    }
}

}  // namespace
}  // namespace trilane::test
