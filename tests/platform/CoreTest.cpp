/*
 * Drives the engine core frame by frame through a test fixture and checks what game code can
 * observe: callback order, object lifetime, copying, transforms, routines, random streams,
 * preferences, scenes and time. Two small components stand in for game code: one writes its
 * callbacks into a list owned by the fixture, the other counts routine steps and reports through
 * pointers to test locals. Unless a test passes its own step, a frame lasts 1/30 s, and the frame
 * counts around each timed wait depend on that. Tests that change something holding a reference to
 * a local undo it before they return.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <vector>

#include "platform/EngineTestSupport.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace trilane::test {
namespace {

// Records the lifecycle calls it receives.
class Probe : public Component {
    TRILANE_COMPONENT(Probe)
public:
    // Null until a test sets it, and Record drops calls made before then. A test that needs Awake
    // or OnEnable must therefore set it inside a LifecycleBatch.
    std::vector<std::string>* calls = nullptr;
    int updates = 0;
    int starts = 0;
    // One reference to an object and one to a component, so that copying is checked for both
    // kinds.
    Ref<GameObject> target;
    Ref<Probe> peer;

    // Names just the two references to the visitor; the counters and the calls pointer are not
    // offered to it.
    void Fields(FieldVisitor& v) override {
        v("target", target);
        v("peer", peer);
    }
    // Entries carry the object's name, as in "Start:a", so one list can show the order across
    // several objects.
    void Record(const char* what) {
        if (calls) calls->push_back(std::string(what) + ":" + name());
    }
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override {
        ++starts;
        Record("Start");
    }
    // Only the first update is recorded, which keeps the expected lists short however many frames
    // run; updates still counts each one.
    void Update() override {
        ++updates;
        if (updates == 1) Record("Update");
    }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
};

// The bool and int pointers must stay valid until the routine has finished, since it writes
// through them on later frames.
class RoutineHost : public Component {
    TRILANE_COMPONENT(RoutineHost)
public:
    int steps = 0;
    // Has no end of its own. It counts before it suspends, so steps is one for the start plus one
    // for each frame that resumes it.
    Routine Counting() {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    }
    Routine WaitScaled(float s, bool* done) {
        co_await WaitForSeconds{s};
        *done = true;
    }
    Routine WaitReal(float s, bool* done) {
        co_await WaitForSecondsRealtime{s};
        *done = true;
    }
    // Counts once on its first step and once when resumed, so a caller can tell a started child
    // from a finished one.
    Routine Child(int* counter) {
        ++*counter;
        co_await NextFrame{};
        ++*counter;
    }
    Routine Parent(int* counter, bool* done) {
        co_await Child(counter);
        *done = true;
    }
};

class CoreTest : public EngineTest {
protected:
    std::vector<std::string> calls;  // outlives the objects, which are destroyed in TearDown
};

TEST_F(CoreTest, StartRunsOnceBeforeTheFirstUpdateOnTheNextFrame) {
    auto* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    p->calls = &calls;  // Awake and OnEnable ran inside AddComponent, before the field was set
    EXPECT_EQ(p->starts, 0);
    Frames(3);
    EXPECT_EQ(p->starts, 1);
    EXPECT_EQ(p->updates, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"Start:a", "Update:a"}));
}

TEST_F(CoreTest, BatchedTreeGetsAllAwakesThenAllEnables) {
    {
        LifecycleBatch batch;
        auto* a = GameObject::Create("a");
        auto* b = GameObject::Create("b", a->transform());
        a->AddComponent<Probe>()->calls = &calls;
        b->AddComponent<Probe>()->calls = &calls;
        EXPECT_TRUE(calls.empty());
    }
    // The order goes by phase, not by object: b is awake before a is enabled, so an OnEnable may
    // use what another object's Awake set up.
    EXPECT_EQ(calls, (std::vector<std::string>{"Awake:a", "Awake:b", "OnEnable:a", "OnEnable:b"}));
}

TEST_F(CoreTest, InactiveObjectsWaitForAwakeAndDeactivationDisables) {
    auto* parent = GameObject::Create("p");
    // Done before the child exists, so the child is inactive through its parent alone.
    parent->SetActive(false);
    auto* child = GameObject::Create("c", parent->transform());
    {
        // The batch lets calls be set first. It ends while the parent is still inactive, so its
        // end delivers nothing either.
        LifecycleBatch batch;
        child->AddComponent<Probe>()->calls = &calls;
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    // The first activation delivers the Awake that was held back, then OnEnable. All three calls
    // arrive inside SetActive, with no frame run.
    parent->SetActive(true);
    parent->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"Awake:c", "OnEnable:c", "OnDisable:c"}));
}

TEST_F(CoreTest, RefReadsNullOnlyAfterTheDestroyTakesEffectAtTheEndOfTheFrame) {
    auto* go = GameObject::Create("doomed");
    auto* probe = go->AddComponent<Probe>();
    Ref<GameObject> ref(go);
    Ref<Probe> compRef(probe);
    // This only schedules the destruction: the object and its component stay reachable until the
    // frame below has run.
    Destroy(go);
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref.get(), go);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    // A new object in the same slot is not mistaken for the old one.
    auto* other = GameObject::Create("other");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<GameObject>(other));
}

TEST_F(CoreTest, DelayedDestroyWaitsInScaledTime) {
    Ref<GameObject> ref(GameObject::Create("later"));
    Destroy(ref.get(), 0.5f);
    Frames(14);  // 0.467 s
    EXPECT_TRUE(ref);
    // 0.5 s is 15 frames. The checks stand at 14 and 16 (0.533 s), because at exactly 15 float
    // rounding could decide the result.
    Frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(CoreTest, InstantiateRemapsInnerReferencesAndKeepsOuterOnes) {
    auto outside = GameObject::Create("outside");
    auto tmpl = GameObject::CreateTemplate("root");
    GameObject* child = tmpl->CreateTemplateChild("child");
    auto* rootProbe = tmpl->AddComponent<Probe>();
    auto* childProbe = child->AddComponent<Probe>();
    // Two references stay inside the template and the third leaves it, so a single copy tests both
    // rules.
    rootProbe->target = child;
    rootProbe->peer = childProbe;
    childProbe->target = outside;
    tmpl->transform()->SetLocalPosition({1, 2, 3});

    GameObject* copy = Instantiate(*tmpl);
    auto* copyRoot = copy->GetComponent<Probe>();
    auto* copyChild = copy->transform()->Find("child")->gameObject()->GetComponent<Probe>();
    ASSERT_NE(copyRoot, nullptr);
    ASSERT_NE(copyChild, nullptr);
    EXPECT_NE(copyRoot, rootProbe);
    // If these still pointed into the template, code on the copy would act on the template's
    // objects.
    EXPECT_EQ(copyRoot->target.get(), copyChild->gameObject());
    EXPECT_EQ(copyRoot->peer.get(), copyChild);
    EXPECT_EQ(copyChild->target.get(), outside);
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
    EXPECT_TRUE(copy->isLive());
    EXPECT_FALSE(tmpl->isLive());
}

// A template's hidden child (a character's accessory) stays hidden in the copy, with its own
// children, until it is shown.
TEST_F(CoreTest, InstantiateKeepsHiddenChildrenInactiveInTheHierarchy) {
    auto tmpl = GameObject::CreateTemplate("root");
    GameObject* hidden = tmpl->CreateTemplateChild("hidden");
    hidden->CreateTemplateChild("inner");
    // Only this object's own flag is cleared; inner is inactive merely because its parent is.
    hidden->SetActive(false);

    GameObject* copy = Instantiate(*tmpl);
    GameObject* copyHidden = copy->transform()->Find("hidden")->gameObject();
    GameObject* copyInner = copyHidden->transform()->Find("inner")->gameObject();
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(copyHidden->activeInHierarchy());
    EXPECT_FALSE(copyInner->activeInHierarchy());
    // Showing the parent is enough for inner to appear, as its own flag was never cleared.
    copyHidden->SetActive(true);
    EXPECT_TRUE(copyInner->activeInHierarchy());
}

TEST_F(CoreTest, TransformParentingKeepsOrDropsTheWorldPose) {
    auto* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale(Vector3(2));
    auto* a = GameObject::Create("a");
    a->transform()->SetPosition({0, 0, 5});
    // Passing true recomputes the local pose to hold the world one. The offset from the parent is
    // (-10, 0, 5); undoing the 90 degree turn gives (-5, 0, -10), and halving for the scale gives
    // local (-2.5, 0, -5).
    a->transform()->SetParent(parent->transform(), true);
    EXPECT_NEAR(glm::distance(a->transform()->position(), Vector3(0, 0, 5)), 0, 1e-4);

    auto* b = GameObject::Create("b");
    b->transform()->SetLocalPosition({0, 0, 1});
    // Passing false keeps the local values as they are, so the object moves in the world.
    b->transform()->SetParent(parent->transform(), false);
    // Local (0,0,1) scaled by 2 and turned 90 degrees about y lands at +x 2 from the parent.
    EXPECT_NEAR(glm::distance(b->transform()->position(), Vector3(12, 0, 0)), 0, 1e-4);
    // A turn of 90 degrees about y takes +z to +x and +x to -z; a rotation of the wrong sign would
    // give the opposites.
    EXPECT_NEAR(glm::distance(parent->transform()->forward(), Vector3(1, 0, 0)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(parent->transform()->right(), Vector3(0, 0, -1)), 0, 1e-5);

    EXPECT_EQ(a->transform()->GetSiblingIndex(), 0);
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(parent->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);

    // Moving the parent must change the child's version even though its local values stay the
    // same, or anything cached by version would keep a stale pose. Only the difference is checked,
    // not its size.
    const uint64_t before = b->transform()->worldVersion();
    parent->transform()->SetPosition({0, 0, 0});
    EXPECT_NE(b->transform()->worldVersion(), before);
}

TEST_F(CoreTest, AMirroredParentTurnsItsChildrensHeading) {
    auto* segment = GameObject::Create("segment");
    auto* point = GameObject::Create("point", segment->transform());
    point->transform()->SetLocalPosition({1, 0, 4});
    point->transform()->SetLocalEulerAngles({0, 20, 0});
    EXPECT_NEAR(glm::distance(point->transform()->forward(), EulerToQuaternion({0, 20, 0}) * Vector3(0, 0, 1)), 0,
                1e-5);
    // A rotation cannot hold a mirror, so the heading is reflected instead: its x part changes
    // sign and 20 degrees becomes -20.
    segment->transform()->SetLocalScale({-1, 1, 1});
    // The point now lies to the left and heads left, and its rotation says so.
    EXPECT_NEAR(glm::distance(point->transform()->position(), Vector3(-1, 0, 4)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(point->transform()->forward(), EulerToQuaternion({0, -20, 0}) * Vector3(0, 0, 1)), 0,
                1e-5);
    // Rules out a rotation that gets forward right but rolls the point over.
    EXPECT_NEAR(glm::distance(point->transform()->up(), Vector3(0, 1, 0)), 0, 1e-5);
    // A child that undoes the mirror composes as usual.
    auto* unmirrored = GameObject::Create("objectRoot", segment->transform());
    // The two x scales multiply to +1, so no reflection is left to apply.
    unmirrored->transform()->SetLocalScale({-1, 1, 1});
    EXPECT_NEAR(glm::distance(unmirrored->transform()->forward(), Vector3(0, 0, 1)), 0, 1e-5);
}

TEST_F(CoreTest, RoutineRunsItsFirstStepInsideStartCoroutineAndStopsWithItsObject) {
    auto* go = GameObject::Create("r");
    auto* host = go->AddComponent<RoutineHost>();
    host->StartCoroutine(host->Counting());
    EXPECT_EQ(host->steps, 1);
    Frames(2);
    EXPECT_EQ(host->steps, 3);
    // Deactivating ends the routine for good. Activating the object again does not resume it, so
    // steps stays at 3 through four more frames.
    go->SetActive(false);
    Frames(2);
    go->SetActive(true);
    Frames(2);
    EXPECT_EQ(host->steps, 3);
}

TEST_F(CoreTest, ScaledWaitsHoldAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    auto* host = GameObject::Create("r")->AddComponent<RoutineHost>();
    bool scaled = false, real = false;
    host->StartCoroutine(host->WaitScaled(0.5f, &scaled));
    host->StartCoroutine(host->WaitReal(0.5f, &real));
    Time::SetTimeScale(0);
    // 30 frames are one second of real time, well past the 0.5 s wait, and no scaled time at all.
    Frames(30);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1);
    // 16 frames are 0.533 s. The scaled wait needs its full half second from here, as nothing
    // counted while time stood still.
    Frames(16);
    EXPECT_TRUE(scaled);
}

TEST_F(CoreTest, AwaitingAChildRoutineWaitsForIt) {
    auto* host = GameObject::Create("r")->AddComponent<RoutineHost>();
    int counter = 0;
    bool done = false;
    host->StartCoroutine(host->Parent(&counter, &done));
    // The child's first step already runs inside StartCoroutine, through the parent.
    EXPECT_EQ(counter, 1);
    Frames(1);
    EXPECT_EQ(counter, 2);
    // The parent is given one more frame after the child's last step before done is checked.
    Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(CoreTest, InvokeByNameCanBeCancelledAndQueried) {
    auto* host = GameObject::Create("r")->AddComponent<RoutineHost>();
    // Hides the fixture's list of the same name.
    int calls = 0;
    host->Invoke("Load", 0.2f, [&] { ++calls; });
    // Adds 100 rather than 1, so a cancelled call that ran anyway could not pass for the expected
    // one.
    host->Invoke("Other", 0.2f, [&] { calls += 100; });
    EXPECT_TRUE(host->IsInvoking("Load"));
    host->CancelInvoke("Other");
    EXPECT_FALSE(host->IsInvoking("Other"));
    // 7 frames are 0.233 s, just past the 0.2 s delay.
    Frames(7);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(host->IsInvoking("Load"));
}

TEST_F(CoreTest, RandomIsReproducibleAndStaysInRange) {
    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 100; ++i) first.push_back(Random::value());
    Random::InitState(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::value(), first[static_cast<size_t>(i)]);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper bound, giving -1, 0 or 1, while the float range
        // below may return its own.
        const int r = Random::Range(-1, 2);
        ASSERT_GE(r, -1);
        ASSERT_LT(r, 2);
        sawMin |= r == -1;
        const float f = Random::Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
    }
    EXPECT_TRUE(sawMin);
    // An empty range returns its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

// Seeded runs give every player the same track only while a seed gives these very numbers on
// every compiler and platform. They were worked out from the published xoshiro128** and
// splitmix32 algorithms apart from this code, so any change to the generator fails here.
TEST_F(CoreTest, ASeedGivesTheSameNumbersOnEveryBuild) {
    const struct {
        int seed;
        uint32_t first[4];
    } streams[] = {
        {42, {0xA91E1CACu, 0x207B36E9u, 0x1C987FFAu, 0xD09FDE9Eu}},
        {1, {0x9190299Eu, 0xC1017B27u, 0xE3AF522Fu, 0x7D71FB05u}},
    };
    for (const auto& s : streams) {
        Random::InitState(s.seed);
        for (uint32_t expected : s.first) EXPECT_EQ(Random::NextUInt(), expected) << "seed " << s.seed;
    }

    // Seeding again restarts the stream, and both loops then read on from it. The first draw,
    // 0x9190299E, is about 0.5686 of 2^32 and so gives 568; taking a remainder would give 158. The
    // fourth, 0x7D71FB05, is about 0.49: times 3 that is 1.47, one step above -1, hence the first
    // 0.
    Random::InitState(1);
    for (int expected : {568, 753, 889}) EXPECT_EQ(Random::Range(0, 1000), expected);
    for (int expected : {0, 0, 1, 0}) EXPECT_EQ(Random::Range(-1, 2), expected);  // how obstacles pick lanes

    Random::InitState(42);
    for (float expected : {2.66061568f, 2.12688017f, 2.11170197f}) EXPECT_FLOAT_EQ(Random::Range(2.0f, 3.0f), expected);
    // Continues the same stream: the fourth draw for seed 42, 0xD09FDE9E, divided by 2^32 is about
    // 0.8149.
    for (float expected : {0.814939499f, 0.0791056231f}) EXPECT_FLOAT_EQ(Random::value(), expected);
}

TEST_F(CoreTest, OnlyWebAddressesAreOpened) {
    std::vector<std::string> opened;
    // Stands in for the system's opener, so the test records addresses instead of launching
    // anything.
    Application::SetURLOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(Application::OpenURL("https://play.example.com/store/apps/details?id=a.b"));
    EXPECT_TRUE(Application::OpenURL("HTTP://example.com"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "market://details?id=x", "https://",
                            "http://example.com/a b", "; rm -rf /"}) {
        EXPECT_FALSE(Application::OpenURL(bad)) << bad;
        EXPECT_TRUE(log.Contains(std::string("Refused to open \"") + bad, LogType::Error)) << bad;
    }
    // Counts just the two accepted addresses, so the refused ones did not reach the opener.
    EXPECT_EQ(opened.size(), 2u);
    // The opener refers to a local vector, so it has to go before the test returns.
    Application::SetURLOpener(nullptr);
}

TEST_F(CoreTest, PlayerPrefsPersistInTheDataFolder) {
    PlayerPrefs::SetInt("START", 3);
    PlayerPrefs::SetString("name", "x");
    // Drops the values held in memory, so the reads below have to come from the file.
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("START"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "x");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs.json"));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "prefs.json.tmp"));
}

// Settings that cannot be read are not replaced by the defaults on the next change.
TEST_F(CoreTest, PlayerPrefsThatCannotBeReadAreLeftAlone) {
    const std::filesystem::path file = dataDir / "prefs.json";
    // Each case pairs the start of the expected message with a function that puts the unreadable
    // file in place.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"not a regular file (a FIFO)", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
        // Valid JSON, but far larger than any settings file.
        {"too large (2097154 bytes", [&] { std::ofstream(file) << std::string(size_t{2} << 20, ' ') << "{}"; }},
    };
    for (const auto& [message, make] : cases) {
        SCOPED_TRACE(message);
        // The first case's FIFO must be gone before the second: opening it for writing would block
        // with no reader.
        std::filesystem::remove(file);
        make();
        const auto type = std::filesystem::status(file).type();
        // Forces a fresh read in each case; otherwise the value set in the previous one would
        // still be in memory.
        PlayerPrefs::Unload();
        log.Clear();
        EXPECT_EQ(PlayerPrefs::GetInt("START", 5), 5);
        EXPECT_TRUE(log.Contains(std::string("prefs.json: ") + message, LogType::Error));
        // The change still holds in memory for this run, while the checks below show that the file
        // was not replaced.
        PlayerPrefs::SetInt("START", 3);
        EXPECT_EQ(PlayerPrefs::GetInt("START"), 3);
        EXPECT_EQ(std::filesystem::status(file).type(), type);
        // A size means something only for a regular file, so the FIFO is checked by its type
        // alone.
        if (type == std::filesystem::file_type::regular) {
            EXPECT_EQ(std::filesystem::file_size(file), (size_t{2} << 20) + 2);
        }
        EXPECT_FALSE(std::filesystem::exists(dataDir / "prefs.json.tmp"));
    }
}

TEST_F(CoreTest, ScenesLoadSingleAndAdditiveAndSurvivorsStay) {
    SceneManager::Register("one", [](Scene&) { GameObject::Create("in-one"); });
    SceneManager::Register("two", [](Scene&) { GameObject::Create("in-two"); });
    SceneManager::LoadSceneImmediate("one");
    auto* keeper = GameObject::Create("keeper");
    SceneManager::DontDestroyOnLoad(keeper);
    Ref<GameObject> keep(keeper);
    auto op = SceneManager::LoadScene("two", LoadSceneMode::Additive);
    // Loading is deferred: the request returns at once and the scene appears during the next
    // frame.
    EXPECT_FALSE(op->isDone());
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(GameObject::Find("in-one"), nullptr);
    EXPECT_NE(GameObject::Find("in-two"), nullptr);
    auto unload = SceneManager::UnloadSceneAsync("two");
    // Unloading takes two frames to report: the objects are gone after the first, but isDone turns
    // true after the second.
    Frames(1);
    EXPECT_EQ(GameObject::Find("in-two"), nullptr);
    EXPECT_FALSE(unload->isDone());
    Frames(1);
    EXPECT_TRUE(unload->isDone());
    // Without a mode the load replaces what is loaded, so in-one goes while the keeper stays.
    SceneManager::LoadScene("two");
    Frames(1);
    EXPECT_EQ(GameObject::Find("in-one"), nullptr);
    EXPECT_NE(GameObject::Find("in-two"), nullptr);
    EXPECT_TRUE(keep);
}

TEST_F(CoreTest, TimeCountsScaledAndUnscaledSteps) {
    Time::SetTimeScale(0.5f);
    // Ten steps of 0.1 s make 1 s unscaled and, at half speed, 0.5 s scaled, with a scaled step of
    // 0.05 s.
    Frames(10, 0.1f);
    EXPECT_NEAR(Time::time(), 0.5f, 1e-5);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-5);
    EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-6);
    EXPECT_EQ(Time::frameCount(), 10);
}

}  // namespace
}  // namespace trilane::test
