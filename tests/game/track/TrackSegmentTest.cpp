/*
 * Checks how a track segment turns a parameter or a distance into a point on its path, which
 * holder objects it has once it is live, and what its cleanup does with coins and with other
 * objects. Segments are built in code from a short list of path points, so each expected position
 * can be worked out by hand. The pool tests then drive a coin pool directly, while the cleanup
 * test goes through the static Coin::coinPool, which it sets before it makes any coins.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/GameTestSupport.h"
#include "game/track/Coin.h"
#include "game/track/Pooler.h"
#include "game/track/TrackSegment.h"
#include "platform/core/GameObject.h"

namespace trilane::test {
namespace {

class TrackSegmentTest : public GameTest {
protected:
    // A live segment whose path points sit at the given local positions.
    TrackSegment* MakeSegment(std::initializer_list<Vector3> points) {
        // The batch stays open until the function returns, so the segment goes live only after its
        // points and pathParent are in place. That is why callers can read a correct worldLength()
        // straight away.
        LifecycleBatch batch;
        GameObject* go = GameObject::Create("Segment");
        GameObject* path = GameObject::Create("Path", go->transform());
        int i = 0;
        for (const Vector3& p : points) {
            GameObject* pt = GameObject::Create("P" + std::to_string(i++), path->transform());
            pt->transform()->SetLocalPosition(p);
        }
        auto* seg = go->AddComponent<TrackSegment>();
        seg->pathParent = path->transform();
        return seg;
    }
};

// Each span between two points takes an equal share of t, whatever its length. With three points t
// = 0.75 is 1.5 spans, so half of the second span: 10 + 0.5 * 20 = 20. Values outside 0 to 1 are
// clamped to the ends.
TEST_F(TrackSegmentTest, PathEvaluationSpreadsTOverThePoints) {
    TrackSegment* seg = MakeSegment({{0, 0, 0}, {0, 0, 10}, {0, 0, 30}});
    EXPECT_FLOAT_EQ(seg->worldLength(), 30.0f);
    struct Case {
        float t;
        Vector3 expected;
    } cases[] = {
        {0.0f, {0, 0, 0}},  {1.0f, {0, 0, 30}}, {-2.0f, {0, 0, 0}},  {7.0f, {0, 0, 30}},
        {0.25f, {0, 0, 5}}, {0.5f, {0, 0, 10}}, {0.75f, {0, 0, 20}},
    };
    for (const Case& c : cases) {
        Vector3 pos;
        Quaternion rot;
        seg->GetPointAt(c.t, pos, rot);
        EXPECT_NEAR(glm::distance(pos, c.expected), 0.0f, 1e-5f) << "t=" << c.t;
    }
    Vector3 pos;
    Quaternion rot;
    // 45 of 30 units gives t = 1.5, which is clamped to the last point.
    seg->GetPointAtInWorldUnit(45.0f, pos, rot);
    EXPECT_NEAR(glm::distance(pos, Vector3(0, 0, 30)), 0.0f, 1e-5f);
    // World units map to t by total length, not by distance between points.
    seg->GetPointAtInWorldUnit(15.0f, pos, rot);
    // 15 / 30 gives t = 0.5, which is the middle point at z = 10, although 15 units along the path
    // would be z = 15.
    EXPECT_NEAR(glm::distance(pos, Vector3(0, 0, 10)), 0.0f, 1e-5f);
}

// The infinities also give the entry; they are not clamped to an end as 7.0 is. The entry lies at
// z = 2 and pos starts at -1, so neither an untouched nor a zeroed result can pass.
TEST_F(TrackSegmentTest, AParameterThatIsNotANumberGivesTheEntryAndIsLoggedOnce) {
    TrackSegment* seg = MakeSegment({{0, 0, 2}, {0, 0, 10}, {0, 0, 30}});
    const float inf = std::numeric_limits<float>::infinity();
    for (const float t : {std::numeric_limits<float>::quiet_NaN(), inf, -inf}) {
        Vector3 pos(-1);
        Quaternion rot;
        seg->GetPointAt(t, pos, rot);
        EXPECT_NEAR(glm::distance(pos, Vector3(0, 0, 2)), 0.0f, 1e-5f) << "t=" << t;
        seg->GetPointAtInWorldUnit(t, pos, rot);
        EXPECT_NEAR(glm::distance(pos, Vector3(0, 0, 2)), 0.0f, 1e-5f) << "wt=" << t;
    }
    // Six bad calls were made on this segment, but only the first one logs.
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(TrackSegmentTest, TwoPointsInterpolateLinearlyInWorldSpace) {
    TrackSegment* seg = MakeSegment({{0, 0, 0}, {4, 0, 3}});
    seg->transform()->SetPosition({100, 0, 0});
    // The length is sqrt(4 * 4 + 3 * 3) = 5, and moving the segment does not change it. The
    // midpoint (2, 0, 1.5) is shifted by the segment's 100 units in x.
    seg->UpdateWorldLength();
    EXPECT_FLOAT_EQ(seg->worldLength(), 5.0f);
    Vector3 pos;
    Quaternion rot;
    seg->GetPointAt(0.5f, pos, rot);
    EXPECT_NEAR(glm::distance(pos, Vector3(102, 0, 1.5f)), 0.0f, 1e-5f);
}

TEST_F(TrackSegmentTest, EnablingCreatesTheHolders) {
    TrackSegment* seg = MakeSegment({{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(seg->objectRoot);
    ASSERT_TRUE(seg->collectibleTransform);
    EXPECT_EQ(seg->objectRoot->name(), "ObjectRoot");
    EXPECT_EQ(seg->collectibleTransform->name(), "Collectibles");
    EXPECT_EQ(seg->collectibleTransform->parent(), seg->objectRoot.get());
}

TEST_F(TrackSegmentTest, CleanupReturnsCoinsToThePoolAndDestroysTheRest) {
    auto coinTemplate = GameObject::CreateTemplate("Coin");
    coinTemplate->AddComponent<Coin>();
    // The pool starts empty, so the three coins below are made on demand and the free count of 3
    // at the end comes from the cleanup alone.
    Coin::coinPool = std::make_unique<Pooler>(coinTemplate.get(), 0);
    TrackSegment* seg = MakeSegment({{0, 0, 0}, {0, 0, 10}});
    // A Ref reads as false once its object is destroyed, so the checks can ask about objects that
    // may be gone.
    std::vector<Ref<GameObject>> coins;
    for (int i = 0; i < 3; ++i) {
        GameObject* c = Coin::coinPool->Get({0, 0, float(i)}, QuaternionIdentity());
        c->transform()->SetParent(seg->collectibleTransform.get());
        coins.emplace_back(c);
    }
    Ref<GameObject> premium(GameObject::Create("Premium", seg->objectRoot.get()));
    Ref<GameObject> segment(seg->gameObject());
    seg->Cleanup();
    Frames(1);
    EXPECT_FALSE(segment);
    EXPECT_FALSE(premium);
    EXPECT_EQ(Coin::coinPool->freeCount(), 3u);
    for (auto& c : coins) {
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->activeSelf());
        EXPECT_EQ(c->parent(), nullptr);
    }
}

// Two copies are made up front, so the third Get() has to create one. Freed copies come back last
// in, first out: a then b are freed, so b is handed out before a.
TEST_F(TrackSegmentTest, PoolerReusesTheLastFreedAndGrowsWhenEmpty) {
    auto tmpl = GameObject::CreateTemplate("Coin");
    Pooler pool(tmpl.get(), 2);
    EXPECT_EQ(pool.freeCount(), 2u);
    GameObject* a = pool.Get();
    GameObject* b = pool.Get();
    GameObject* fresh = pool.Get({1, 2, 3}, EulerToQuaternion({0, 90, 0}));
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_NEAR(glm::distance(fresh->transform()->position(), Vector3(1, 2, 3)), 0, 1e-5f);
    auto* holder = GameObject::Create("holder");
    a->transform()->SetParent(holder->transform());
    pool.Free(a);
    pool.Free(b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool.Get(), b);
    GameObject* again = pool.Get();
    EXPECT_EQ(again, a);
    EXPECT_TRUE(again->activeSelf());
    // The copy was freed while it hung under holder; it must come back without that parent.
    EXPECT_EQ(again->parent(), nullptr);
}

TEST_F(TrackSegmentTest, AReplacedPoolsFreeCopiesAreNotReused) {
    auto tmpl = GameObject::CreateTemplate("Coin");
    auto old = std::make_unique<Pooler>(tmpl.get(), 3);
    GameObject* oldCoin = old->Get();
    old->Free(oldCoin);
    Ref<GameObject> oldRef(oldCoin);
    // The pool takes its free copies with it: by the next frame oldRef reads as gone, and the new
    // pool, which starts with none, has made its own.
    old.reset();
    Pooler fresh(tmpl.get(), 0);
    EXPECT_NE(fresh.Get(), oldCoin);
    Frames(1);
    EXPECT_FALSE(oldRef);
}

}  // namespace
}  // namespace trilane::test
