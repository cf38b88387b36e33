/*
 * Runs colliders inside the live engine and checks the two ways the game learns about them:
 * trigger callbacks, which arrive as frames run, and direct queries, which must reflect the scene
 * at the moment of the call. Box and Ball build the objects, and TriggerProbe records whom each
 * contact names. Contact tests therefore change something, run a few frames and read the probe,
 * while many query tests ask without running a frame. The layer name table is tested at the end
 * without the engine fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EngineTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace trilane::test {
namespace {

// Keeps one entry per callback, in order of arrival, so a repeated contact shows up as a repeated
// name.
class TriggerProbe : public Component {
    TRILANE_COMPONENT(TriggerProbe)
public:
    std::vector<std::string> hits;
    void OnTriggerEnter(Collider& other) override { hits.push_back(other.gameObject()->name()); }
};

class PhysicsTest : public EngineTest {
protected:
    // size is the full width on each axis, not half extents: a size of 1 puts the faces 0.5 from
    // pos.
    GameObject* Box(const char* name, Vector3 pos, Vector3 size, bool trigger, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->SetLayer(layer);
        auto* c = go->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return go;
    }
    // isTrigger keeps its default here, so in the contact tests that use a ball the box is the
    // trigger.
    GameObject* Ball(const char* name, Vector3 pos, float radius, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->SetLayer(layer);
        go->AddComponent<SphereCollider>()->radius = radius;
        return go;
    }
};

TEST_F(PhysicsTest, TriggerContactFiresOncePerOverlapAndAgainAfterItEnds) {
    GameObject* body = Box("body", {0, 0, 0}, {1, 2, 1}, true);
    auto* bodyProbe = body->AddComponent<TriggerProbe>();
    GameObject* coin = Ball("coin", {0, 0, 5}, 0.5f, LayerMask::k_Collectable);
    auto* coinProbe = coin->AddComponent<TriggerProbe>();

    Frames(3);
    EXPECT_TRUE(bodyProbe->hits.empty());
    coin->transform()->SetPosition({0, 0, 0.8f});  // overlaps: box face at 0.5, sphere reaches 0.3
    // Twenty frames of unbroken overlap must still give one entry. The coin's probe is told as
    // well, although the trigger is the body.
    Frames(20);
    EXPECT_EQ(bodyProbe->hits, std::vector<std::string>{"coin"});
    EXPECT_EQ(coinProbe->hits, std::vector<std::string>{"body"});

    coin->transform()->SetPosition({0, 0, 1.01f});  // just apart: the AABBs may still be paired
    // Frames must run while the two are apart, since that is when the end of the overlap is
    // noticed. The gap is 0.01: the sphere reaches z = 0.51 and the box face is at 0.5.
    Frames(2);
    coin->transform()->SetPosition({0, 0, 0.9f});
    Frames(5);
    EXPECT_EQ(bodyProbe->hits.size(), 2u);
    EXPECT_EQ(coinProbe->hits.size(), 2u);
}

TEST_F(PhysicsTest, DisabledOrInactiveCollidersTakeNoPart) {
    GameObject* body = Box("body", {0, 0, 0}, {1, 1, 1}, true);
    auto* probe = body->AddComponent<TriggerProbe>();
    GameObject* a = Ball("disabled", {0, 0, 0}, 0.5f);
    a->GetComponent<SphereCollider>()->SetEnabled(false);
    GameObject* b = Ball("inactive", {0, 0, 0}, 0.5f);
    b->SetActive(false);
    Frames(5);
    EXPECT_TRUE(probe->hits.empty());
    // The body is a trigger, so this also shows that queries find triggers.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 1u) << "only the body itself";

    // Re-enabling starts an overlap; disabling ends it, so the next enable reports again.
    a->GetComponent<SphereCollider>()->SetEnabled(true);
    Frames(3);
    a->GetComponent<SphereCollider>()->SetEnabled(false);
    Frames(3);
    a->GetComponent<SphereCollider>()->SetEnabled(true);
    b->SetActive(true);
    Frames(3);
    // One entry for each time "disabled" was enabled, then one for "inactive". Without the three
    // frames spent disabled, the second enable would have no ended overlap to follow.
    EXPECT_EQ(probe->hits, (std::vector<std::string>{"disabled", "disabled", "inactive"}));
}

TEST_F(PhysicsTest, ContactGoesToEveryEnabledComponentOfBothObjects) {
    GameObject* body = Box("body", {0, 0, 0}, {1, 1, 1}, true);
    auto* first = body->AddComponent<TriggerProbe>();
    auto* off = body->AddComponent<TriggerProbe>();
    auto* second = body->AddComponent<TriggerProbe>();
    off->SetEnabled(false);
    // Two colliders on one object never report each other.
    body->AddComponent<SphereCollider>()->radius = 0.4f;
    // The coin reaches x = 0.4, inside the box face at 0.5. It also meets the body's own sphere,
    // but both of those are solid, so the box gives the single entry.
    Ball("coin", {0.6f, 0, 0}, 0.2f);
    Frames(2);
    EXPECT_EQ(first->hits, std::vector<std::string>{"coin"});
    EXPECT_EQ(second->hits, std::vector<std::string>{"coin"});
    EXPECT_TRUE(off->hits.empty());
}

TEST_F(PhysicsTest, SolidPairsDoNotReportUntilOneBecomesATrigger) {
    GameObject* a = Box("a", {0, 0, 0}, {1, 1, 1}, false);
    auto* probe = a->AddComponent<TriggerProbe>();
    GameObject* b = Box("b", {0.5f, 0, 0}, {1, 1, 1}, false);
    Frames(3);
    EXPECT_TRUE(probe->hits.empty());
    // A plain field write while the boxes already overlap. The world has to notice the change by
    // itself and report the contact without any movement.
    b->GetComponent<BoxCollider>()->isTrigger = true;
    Frames(3);
    EXPECT_EQ(probe->hits, std::vector<std::string>{"b"});
}

TEST_F(PhysicsTest, ShrinkingABoxEndsItsOverlap) {
    GameObject* body = Box("body", {0, 0, 0}, {1, 2, 1}, true);
    auto* probe = body->AddComponent<TriggerProbe>();
    Ball("high", {0, 0.9f, 0}, 0.2f);
    Frames(2);
    // The baseline has to be exactly one contact for the final count of 2 to mean that the overlap
    // ended and began again.
    ASSERT_EQ(probe->hits.size(), 1u);
    auto* box = body->GetComponent<BoxCollider>();
    // The ball's lowest point is 0.9 - 0.2 = 0.7, so halving the height opens a gap of 0.2 and
    // restoring it puts the top back at 1.
    box->size.y *= 0.5f;  // a slide: the top now sits at 0.5
    Frames(2);
    box->size.y *= 2.0f;
    Frames(2);
    EXPECT_EQ(probe->hits.size(), 2u);
}

TEST_F(PhysicsTest, OverlapQueriesFilterByLayer) {
    Ball("coin", {0, 0, 0}, 0.5f, LayerMask::k_Collectable);
    Box("obstacle", {0.5f, 0, 0}, {1, 1, 1}, false, LayerMask::k_Obstacle);
    Box("powerup", {-0.5f, 0, 0}, {1, 1, 1}, true, LayerMask::k_Powerup);

    // A mask has bit n set for layer n: 0x200 is bit 9, the obstacle layer.
    std::vector<Collider*> seen = Physics::OverlapSphere({0, 0, 0}, 0.4f, 0x200);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]->gameObject()->name(), "obstacle");
    std::vector<std::string> names;
    for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 0.4f)) names.push_back(c->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"coin", "obstacle", "powerup"})) << "oldest first";
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.4f, LayerMask::GetMask({"Obstacle"})));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.4f, LayerMask::Bit(LayerMask::k_UI)));

    Collider* results[2];
    // Layer 8 is the collectable one, so the coin alone passes although all three shapes overlap
    // the query box.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, {0.2f, 0.2f, 0.2f}, results, 2, LayerMask::Bit(8)), 1);
    EXPECT_EQ(results[0]->gameObject()->name(), "coin");
    // All three overlap, but the buffer holds two. The return value is the number written, not the
    // number found.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, {0.2f, 0.2f, 0.2f}, results, 2), 2) << "capped at max";
}

TEST_F(PhysicsTest, RotatedQueryBoxUsesItsOrientation) {
    // Lies on the diagonal between +x and +z, 0.85 clear of the z = 0 plane at its nearest point,
    // so the unturned plate, 0.1 deep each way, misses it.
    Ball("corner", {0.9f, 0, 0.9f}, 0.05f);
    Collider* results[1];
    const Vector3 half(1.5f, 1.0f, 0.1f);  // a plate along x; the point lies 1.27 along its diagonal
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, half, results, 1), 0);
    // A turn of -45 degrees about y swings the plate's +x end towards +z, onto the ball. A turn of
    // +45 would swing it away.
    EXPECT_EQ(
        Physics::OverlapBoxNonAlloc({0, 0, 0}, half, results, 1, Physics::AllLayers, EulerToQuaternion({0, -45, 0})),
        1);
}

TEST_F(PhysicsTest, RayFindsNearestHitOnMaskedLayers) {
    Box("near-ui", {0, 0, 2}, {1, 1, 1}, false, LayerMask::k_UI);
    Box("far", {0, 0, 8}, {1, 1, 1}, false, LayerMask::k_Obstacle);
    // Created after "far" though closer, so returning the first match by age would fail.
    Box("middle", {0, 0, 5}, {1, 1, 1}, false, LayerMask::k_Obstacle);
    Ball("behind", {0, 0, -3}, 0.5f, LayerMask::k_Obstacle);

    RaycastHit hit;
    // The direction has length 2, yet the distance below is 4.5 in world units: the ray must be
    // normalised before it is measured.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 100, LayerMask::Bit(LayerMask::k_Obstacle)));
    EXPECT_EQ(hit.collider->gameObject()->name(), "middle");
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
    // With the default mask the UI box counts, and its near face at 1.5 comes first.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.transform()->gameObject()->name(), "near-ui");
    // The nearest obstacle face is at 4.5, past the limit of 4.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.0f, LayerMask::Bit(LayerMask::k_Obstacle)));
    ASSERT_TRUE(Physics::Raycast({0, 5, -3}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.collider->gameObject()->name(), "behind");
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-5f);
}

class SpawnAndQuery : public Component {
    TRILANE_COMPONENT(SpawnAndQuery)
public:
    // Each flag starts at the opposite of what the test expects, so an Update that never did its
    // work fails the test.
    bool seenBeforeMove = false, seenAfterMove = false, seenWhereItWas = true;
    void Update() override {
        // Acts in a single frame. Repeating it would put another fresh box at the origin each
        // time.
        if (Time::frameCount() != 2) return;
        GameObject* go = GameObject::Create("fresh");
        go->SetLayer(LayerMask::k_Obstacle);
        go->AddComponent<BoxCollider>();
        // Asked within the same Update that created the collider, before the frame has gone on to
        // anything else.
        seenBeforeMove = Physics::CheckSphere({0, 0, 0}, 0.4f, 0x200);
        go->transform()->SetPosition({10, 0, 0});
        seenAfterMove = Physics::CheckSphere({10, 0, 0}, 0.4f, 0x200);
        // The old place must be empty at once too, so a moved collider may not linger where it was
        // first found.
        seenWhereItWas = Physics::CheckSphere({0, 0, 0}, 0.4f, 0x200);
    }
};

TEST_F(PhysicsTest, QueriesSeeCollidersCreatedOrMovedThisFrame) {
    auto* host = GameObject::Create("host")->AddComponent<SpawnAndQuery>();
    // Enough frames for the component to reach the one in which it acts.
    Frames(3);
    EXPECT_TRUE(host->seenBeforeMove);
    EXPECT_TRUE(host->seenAfterMove);
    EXPECT_FALSE(host->seenWhereItWas);
}

TEST_F(PhysicsTest, ScaleScalesShapesAndCentres) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child", parent->transform());
    auto* sphere = child->AddComponent<SphereCollider>();
    sphere->radius = 0.5f;
    sphere->center = {1, 0, 0};
    // No frame has run since the scale was set. The sphere spans x from 1 to 3, so a probe at 2.9
    // is inside and one at 3.1 with radius 0.01 stops short.
    EXPECT_TRUE(Physics::CheckSphere({2.9f, 0, 0}, 0.01f));  // centre 2, radius 1
    EXPECT_FALSE(Physics::CheckSphere({3.1f, 0, 0}, 0.01f));
    EXPECT_NEAR(sphere->bounds().extents.x, 1.0f, 1e-6f);
    // The centre flips to x = -1, but the radius must stay positive at 0.5, giving a span from
    // -1.5 to -0.5.
    parent->transform()->SetLocalScale({-1, 1, 1});  // mirrored, as track segments are
    EXPECT_TRUE(Physics::CheckSphere({-1.4f, 0, 0}, 0.01f));
    EXPECT_FALSE(Physics::CheckSphere({1.0f, 0, 0}, 0.01f));
}

TEST_F(PhysicsTest, ResetLeavesTheWorldEmpty) {
    Box("a", {0, 0, 0}, {1, 1, 1}, true);
    Ball("b", {0, 0, 0}, 1);
    // Lets the world pair the two overlapping colliders, so that Reset has pairs to clear as well
    // as colliders.
    Frames(2);
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 2u);
    Engine::Get().Reset();
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 0u);
    EXPECT_EQ(PhysicsWorld::Get().pairCount(), 0u);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 5));
}

TEST_F(PhysicsTest, InstantiatedCollidersJoinTheWorldOnTheirOwn) {
    auto tmpl = GameObject::CreateTemplate("coin");
    tmpl->SetLayer(LayerMask::k_Collectable);
    tmpl->AddComponent<SphereCollider>()->radius = 0.25f;
    GameObject* a = Instantiate(*tmpl, Vector3(0, 0, 0), QuaternionIdentity());
    Instantiate(*tmpl, Vector3(5, 0, 0), QuaternionIdentity());
    // 0x100 is bit 8, the template's layer, which the copy has to carry over. No frame has run
    // yet.
    EXPECT_TRUE(Physics::CheckSphere({5, 0, 0}, 0.1f, 0x100));
    Destroy(a);
    // Destroy is deferred to the end of the frame, so one must pass before the collider is gone.
    Frames(1);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f, 0x100));
    // The copy at x = 5 is what remains. The template keeps its own collider but is not in a
    // scene, so it is not counted.
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 1u);
}

TEST(LayerMaskTest, NamesResolveThroughTheTable) {
    EXPECT_EQ(LayerMask::NameToLayer("Obstacle"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Collectable"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Powerup"), 10);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    // An unknown name gives -1, which is no layer and must not be used as a bit number.
    EXPECT_EQ(LayerMask::NameToLayer("nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "Obstacle");
    // Has to exist before GetMask is called in order to catch its error.
    LogCapture log;
    Debug::SetEcho(false);
    // Bits 9 and 8 give 0x200 + 0x100 = 0x300. The unknown name adds no bit and is logged. Being
    // an EXPECT, a failure here still lets the echo be switched back on below.
    EXPECT_EQ(LayerMask::GetMask({"Obstacle", "Collectable", "Nope"}), 0x300);
    Debug::SetEcho(true);
    EXPECT_TRUE(log.Contains("no layer is named \"Nope\"", LogType::Error));
}

}  // namespace
}  // namespace trilane::test
