// The engine keeps each object's liveness (active in the hierarchy, its scene) and the lists of
// components to start and update as state, not by walking parents on every question. These tests
// change the tree in every way the game does and compare that state, and which components get
// Update, with what a walk up the parents says.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/EngineTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace trilane::test {
namespace {

class Counter : public Component {
    TRILANE_COMPONENT(Counter)
public:
    int updates = 0;
    int lateUpdates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};

// The tree every case starts from, in the active scene:
//   a ─ b ─ c        d (inactive) ─ e        f (Counter disabled)
// and a template t ─ u, not in any scene.
struct Tree {
    GameObject* a;
    GameObject* b;
    GameObject* c;
    GameObject* d;
    GameObject* e;
    GameObject* f;
    std::unique_ptr<GameObject> t;
    Scene* home;
    // Objects moved out of the loaded scenes, checked against the scene they were moved to.
    std::vector<std::pair<Ref<GameObject>, Scene*>> elsewhere;
};

bool ActiveUpThePath(const GameObject* g) {
    for (; g; g = g->parent())
        if (!g->activeSelf()) return false;
    return true;
}

Scene* SceneOfRoot(const GameObject* g) {
    while (g->parent()) g = g->parent();
    for (int i = 0; i < SceneManager::sceneCount(); ++i) {
        Scene* s = SceneManager::GetSceneAt(i);
        for (size_t r = 0; r < s->rootCount(); ++r)
            if (s->root(r) == g) return s;
    }
    return nullptr;
}

void Collect(GameObject* g, std::vector<GameObject*>& out) {
    out.push_back(g);
    for (size_t i = 0; i < g->childCount(); ++i) Collect(g->child(i), out);
}

std::vector<GameObject*> LiveObjects(const Tree& tree) {
    std::vector<GameObject*> out;
    for (int i = 0; i < SceneManager::sceneCount(); ++i) {
        Scene* s = SceneManager::GetSceneAt(i);
        for (size_t r = 0; r < s->rootCount(); ++r) Collect(s->root(r), out);
    }
    for (const auto& [object, scene] : tree.elsewhere)
        if (object) Collect(object.get(), out);
    return out;
}

struct Case {
    const char* name;
    std::function<void(Tree&)> change;
};

class LivenessTest : public EngineTest {
protected:
    Tree Build() {
        Tree tree;
        tree.a = GameObject::Create("a");
        tree.b = GameObject::Create("b", tree.a->transform());
        tree.c = GameObject::Create("c", tree.b->transform());
        tree.d = GameObject::Create("d");
        tree.d->SetActive(false);
        tree.e = GameObject::Create("e", tree.d->transform());
        tree.f = GameObject::Create("f");
        for (GameObject* g : {tree.a, tree.b, tree.c, tree.d, tree.e, tree.f}) g->AddComponent<Counter>();
        tree.f->GetComponent<Counter>()->SetEnabled(false);
        tree.t = GameObject::CreateTemplate("t");
        tree.t->AddComponent<Counter>();
        tree.t->CreateTemplateChild("u")->AddComponent<Counter>();
        tree.home = tree.a->scene();
        return tree;
    }

    // What a walk up the parents says, against what the objects hold, for every live object; then
    // one frame, in which exactly the active, enabled counters get one Update and one LateUpdate.
    void ExpectCachedStateRight(const Tree& tree, const char* when) {
        SCOPED_TRACE(when);
        std::vector<std::pair<Ref<Counter>, int>> before;
        for (GameObject* g : LiveObjects(tree)) {
            SCOPED_TRACE(g->name());
            const bool active = ActiveUpThePath(g);
            EXPECT_EQ(g->activeInHierarchy(), active);
            Scene* expected = SceneOfRoot(g);
            for (const auto& [object, scene] : tree.elsewhere)
                if (object && SceneOfRoot(object.get()) == nullptr && IsUnder(g, object.get())) expected = scene;
            EXPECT_EQ(g->scene(), expected);
            EXPECT_TRUE(g->isLive());
            if (Counter* counter = g->GetComponent<Counter>()) {
                EXPECT_EQ(counter->isActiveAndEnabled(), active && counter->enabled());
                before.emplace_back(counter, counter->updates);
            }
        }
        std::vector<GameObject*> dormant;
        Collect(tree.t.get(), dormant);
        for (GameObject* g : dormant) {
            EXPECT_EQ(g->scene(), nullptr) << g->name();
            EXPECT_FALSE(g->GetComponent<Counter>()->isActiveAndEnabled()) << g->name();
        }
        Frames(1);
        for (const auto& [counter, updates] : before) {
            if (!counter) continue;  // destroyed at the end of the frame
            SCOPED_TRACE(counter->name());
            const int expected = counter->isActiveAndEnabled() ? 1 : 0;
            EXPECT_EQ(counter->updates - updates, expected);
        }
    }

    static bool IsUnder(const GameObject* g, const GameObject* root) {
        for (; g; g = g->parent())
            if (g == root) return true;
        return false;
    }
};

TEST_F(LivenessTest, CachedLivenessFollowsEveryChangeToTheTree) {
    const std::vector<Case> cases = {
        {"nothing changed", [](Tree&) {}},
        {"a parent deactivated", [](Tree& t) { t.b->SetActive(false); }},
        {"a parent deactivated and reactivated",
         [](Tree& t) {
             t.a->SetActive(false);
             t.a->SetActive(true);
         }},
        {"an inactive parent activated", [](Tree& t) { t.d->SetActive(true); }},
        {"a child deactivated under an inactive parent, then the parent activated",
         [](Tree& t) {
             t.e->SetActive(false);
             t.d->SetActive(true);
         }},
        {"moved under an inactive parent", [](Tree& t) { t.b->transform()->SetParent(t.d->transform(), false); }},
        {"moved from an inactive parent to an active one",
         [](Tree& t) { t.e->transform()->SetParent(t.c->transform(), true); }},
        {"moved to the root", [](Tree& t) { t.c->transform()->SetParent(nullptr, true); }},
        {"a component disabled", [](Tree& t) { t.c->GetComponent<Counter>()->SetEnabled(false); }},
        {"a component enabled", [](Tree& t) { t.f->GetComponent<Counter>()->SetEnabled(true); }},
        {"enabled while its object is inactive, then activated",
         [](Tree& t) {
             t.f->SetActive(false);
             t.f->GetComponent<Counter>()->SetEnabled(true);
             t.f->SetActive(true);
         }},
        {"a subtree destroyed", [](Tree& t) { Destroy(t.b); }},
        {"a component destroyed", [](Tree& t) { Destroy(t.c->GetComponent<Counter>()); }},
        {"a subtree destroyed at once", [](Tree& t) { DestroyImmediate(t.b); }},
        {"the template instantiated at the root", [](Tree& t) { Instantiate(*t.t); }},
        {"the template instantiated under an inactive parent", [](Tree& t) { Instantiate(*t.t, t.d->transform()); }},
        {"a live subtree copied under another", [](Tree& t) { Instantiate(*t.b, t.f->transform()); }},
        {"an inactive subtree copied to the root", [](Tree& t) { Instantiate(*t.d); }},
        {"pooled: deactivated, moved to the root, moved back, reactivated",
         [](Tree& t) {
             t.c->SetActive(false);
             t.c->transform()->SetParent(nullptr, true);
             t.c->transform()->SetParent(t.a->transform(), true);
             t.c->SetActive(true);
         }},
        {"a child added to a live object",
         [](Tree& t) { GameObject::Create("g", t.c->transform())->AddComponent<Counter>(); }},
        {"kept across scene loads",
         [](Tree& t) {
             SceneManager::DontDestroyOnLoad(t.a);
             t.elsewhere.emplace_back(t.a, t.a->scene());
             EXPECT_NE(t.a->scene(), t.home);
             EXPECT_NE(t.a->scene(), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        Tree tree = Build();
        Frames(1);  // everything started
        ExpectCachedStateRight(tree, "before");
        c.change(tree);
        ExpectCachedStateRight(tree, "after");
        ExpectCachedStateRight(tree, "a frame later");
    }
}

// Acts on another object from inside its own Update.
class Actor : public Component {
    TRILANE_COMPONENT(Actor)
public:
    std::function<void()> act;
    void Update() override {
        if (act) act();
        act = nullptr;
    }
};

// One frame's Update walk goes in creation order. A component that an earlier one enables gets
// its Update in that same frame; one enabled by a later one, or one disabled before the walk
// reaches it, does not; newly created ones wait for the next frame.
TEST_F(LivenessTest, ChangesDuringTheUpdateWalkReachWhatTheWalkHasNotPassed) {
    struct WalkCase {
        const char* name;
        bool actorFirst;  // the acting component was created before the target
        enum class Do { Activate, Deactivate, Enable, Disable, Create } what;
        int expectedUpdates;  // the target's Updates in the frame
    };
    using Do = WalkCase::Do;
    const std::vector<WalkCase> cases = {
        {"activated ahead of the walk", true, Do::Activate, 1},
        {"activated behind the walk", false, Do::Activate, 0},
        {"enabled ahead of the walk", true, Do::Enable, 1},
        {"enabled behind the walk", false, Do::Enable, 0},
        {"deactivated ahead of the walk", true, Do::Deactivate, 0},
        {"deactivated behind the walk", false, Do::Deactivate, 1},
        {"disabled ahead of the walk", true, Do::Disable, 0},
        {"disabled behind the walk", false, Do::Disable, 1},
        {"created during the walk", true, Do::Create, 0},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        GameObject* actorObject = nullptr;
        GameObject* target = nullptr;
        Actor* actor = nullptr;
        auto makeActor = [&] {
            actorObject = GameObject::Create("actor");
            actor = actorObject->AddComponent<Actor>();
        };
        auto makeTarget = [&] {
            target = GameObject::Create("target");
            target->AddComponent<Counter>();
        };
        if (c.actorFirst) {
            makeActor();
            makeTarget();
        } else {
            makeTarget();
            makeActor();
        }
        // Pooled objects make the list sparse, as a run's pools do.
        for (int i = 0; i < 8; ++i) {
            GameObject* pooled = GameObject::Create("pooled", target->transform());
            pooled->AddComponent<Counter>();
            pooled->SetActive(false);
        }
        Counter* counter = target->GetComponent<Counter>();
        Frames(1);
        if (c.what == Do::Activate) target->SetActive(false);
        if (c.what == Do::Enable) counter->SetEnabled(false);
        Frames(1);
        const int before = counter->updates;
        Counter* created = nullptr;
        actor->act = [&] {
            switch (c.what) {
                case Do::Activate:
                    target->SetActive(true);
                    break;
                case Do::Deactivate:
                    target->SetActive(false);
                    break;
                case Do::Enable:
                    counter->SetEnabled(true);
                    break;
                case Do::Disable:
                    counter->SetEnabled(false);
                    break;
                case Do::Create:
                    created = GameObject::Create("new")->AddComponent<Counter>();
                    break;
            }
        };
        Frames(1);
        if (c.what == Do::Create) {
            ASSERT_NE(created, nullptr);
            EXPECT_EQ(created->updates, c.expectedUpdates);
            Frames(1);
            EXPECT_EQ(created->updates, 1);
        } else {
            EXPECT_EQ(counter->updates - before, c.expectedUpdates);
        }
        for (size_t i = 0; i < target->childCount(); ++i)
            EXPECT_EQ(target->child(i)->GetComponent<Counter>()->updates, 0);
    }
}

// The frame walks hold only components whose class has an Update or a LateUpdate of its own or
// from a base between it and Component; every one of them still gets exactly the calls it has,
// and Start whatever it has.
struct Calls {
    int starts = 0, updates = 0, lateUpdates = 0;
};
class OnlyStart : public Component {
    TRILANE_COMPONENT(OnlyStart)
public:
    Calls calls;
    void Start() override { ++calls.starts; }
};
class OnlyUpdate : public OnlyStart {
    TRILANE_COMPONENT(OnlyUpdate)
public:
    void Update() override { ++calls.updates; }
};
class OnlyLateUpdate : public OnlyStart {
    TRILANE_COMPONENT(OnlyLateUpdate)
public:
    void LateUpdate() override { ++calls.lateUpdates; }
};
class InheritsUpdate final : public OnlyUpdate {
    TRILANE_COMPONENT(InheritsUpdate)
};
class AddsLateUpdate final : public OnlyUpdate {
    TRILANE_COMPONENT(AddsLateUpdate)
public:
    void LateUpdate() override { ++calls.lateUpdates; }
};

TEST_F(LivenessTest, FrameWalksReachEveryComponentWithAnUpdateOrALateUpdate) {
    struct KindCase {
        const char* name;
        std::function<OnlyStart*(GameObject*)> add;
        uint8_t frameCalls;
    };
    const std::vector<KindCase> cases = {
        {"neither", [](GameObject* g) { return g->AddComponent<OnlyStart>(); }, 0},
        {"update", [](GameObject* g) { return g->AddComponent<OnlyUpdate>(); }, k_UpdateCall},
        {"late update", [](GameObject* g) { return g->AddComponent<OnlyLateUpdate>(); }, k_LateUpdateCall},
        {"inherited update", [](GameObject* g) { return g->AddComponent<InheritsUpdate>(); }, k_UpdateCall},
        {"both", [](GameObject* g) { return g->AddComponent<AddsLateUpdate>(); }, k_UpdateCall | k_LateUpdateCall},
    };
    constexpr int k_Frames = 3;
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        OnlyStart* component = c.add(GameObject::Create(c.name));
        EXPECT_EQ(component->frameCalls(), c.frameCalls);
        // Off and on again, as pooled objects go, and disabled for a frame.
        component->gameObject()->SetActive(false);
        component->gameObject()->SetActive(true);
        Frames(k_Frames);
        component->SetEnabled(false);
        Frames(1);
        component->SetEnabled(true);
        Frames(1);
        const int expectUpdates = c.frameCalls & k_UpdateCall ? k_Frames + 1 : 0;
        const int expectLate = c.frameCalls & k_LateUpdateCall ? k_Frames + 1 : 0;
        EXPECT_EQ(component->calls.starts, 1);
        EXPECT_EQ(component->calls.updates, expectUpdates);
        EXPECT_EQ(component->calls.lateUpdates, expectLate);
    }
}

// Lookups by a base class, by a class with subclasses and by the exact class all find what a
// cast would, however often they are asked.
class Base : public Component {
public:
    virtual int kind() const = 0;
};
class Middle : public Base {
    TRILANE_COMPONENT(Middle)
public:
    int kind() const override { return 1; }
};
class Leaf final : public Middle {
    TRILANE_COMPONENT(Leaf)
public:
    int kind() const override { return 2; }
};

TEST_F(LivenessTest, ComponentLookupsFindSubclassesAndSkipOtherKinds) {
    GameObject* onlyMiddle = GameObject::Create("middle");
    onlyMiddle->AddComponent<Middle>();
    GameObject* onlyLeaf = GameObject::Create("leaf");
    onlyLeaf->AddComponent<Leaf>();
    GameObject* neither = GameObject::Create("neither");
    neither->AddComponent<Counter>();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(onlyMiddle->GetComponent<Base>()->kind(), 1);
        EXPECT_EQ(onlyMiddle->GetComponent<Middle>()->kind(), 1);
        EXPECT_EQ(onlyMiddle->GetComponent<Leaf>(), nullptr);
        EXPECT_EQ(onlyLeaf->GetComponent<Base>()->kind(), 2);
        EXPECT_EQ(onlyLeaf->GetComponent<Middle>()->kind(), 2);
        EXPECT_EQ(onlyLeaf->GetComponent<Leaf>()->kind(), 2);
        EXPECT_EQ(onlyLeaf->GetComponent<Counter>(), nullptr);
        EXPECT_EQ(neither->GetComponent<Base>(), nullptr);
        EXPECT_EQ(neither->GetComponent<Middle>(), nullptr);
        EXPECT_NE(neither->GetComponent<Counter>(), nullptr);
        EXPECT_NE(neither->GetComponent<Component>(), nullptr);
        EXPECT_EQ(neither->GetComponent<Transform>(), neither->transform());
    }
    std::vector<Base*> bases;
    onlyLeaf->GetComponents(bases);
    onlyMiddle->GetComponents(bases);
    neither->GetComponents(bases);
    EXPECT_EQ(bases.size(), 2u);
}

}  // namespace
}  // namespace trilane::test
