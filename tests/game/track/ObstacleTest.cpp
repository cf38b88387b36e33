/*
 * Spawns the obstacle kinds on segments and checks where they stand, how they move, what a hit
 * does and whether pooled copies behave like new ones. Random::InitState just before Spawn makes
 * the draws repeatable, so tests can compare results for a given seed. On a bare segment the first
 * child of objectRoot is the coin holder, which is why loops over placed obstacles start at index
 * 1. Expected distances assume frames of 1/30 s, and a segment's manager decides whether Spawn can
 * use the track's placement pool.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "game/track/TrackManagerTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"

namespace trilane::test {
namespace {

class ObstacleTest : public RunWorldTest {
protected:
    // A bare copy of the first segment template at the origin, owned by the (idle) track.
    TrackSegment* BareSegment() {
        GameObject* copy = Instantiate(*content.segments[0]->gameObject(), Vector3(0.0f), QuaternionIdentity());
        auto* segment = copy->GetComponent<TrackSegment>();
        // Through the manager Spawn reaches the placement pool; with a null manager it makes new
        // copies instead, which the pooling test relies on.
        segment->manager = track;
        return segment;
    }
    // Lateral offsets of the obstacles under a segment, as lanes.
    static std::multiset<int> Lanes(const TrackSegment* segment) {
        // A multiset, so two obstacles put in the same lane would show up as a repeated value
        // instead of being folded into one. Lanes are one unit apart here, so the rounded x is the
        // lane number.
        std::multiset<int> lanes;
        for (int i = 0; i < segment->objectRoot->childCount(); ++i) {
            const Transform* child = segment->objectRoot->GetChild(i);
            if (child->gameObject()->GetComponent<Obstacle>())
                lanes.insert(static_cast<int>(std::lround(child->position().x)));
        }
        return lanes;
    }
    // What a run does to a placed copy before its segment is passed; the pool must undo all of it.
    void UseUp(GameObject& copy) {
        Frames(20);
        copy.GetComponent<BoxCollider>()->SetEnabled(false);
        if (auto* source = copy.GetComponent<AudioSource>()) source->loop = true;
        copy.GetComponent<Obstacle>()->Impacted();
        Frames(5);
    }
};

TEST_F(ObstacleTest, BarricadesTakeTheDrawnLaneAndTheNextOneRoundToTheLeft) {
    // The first seed whose two draws (count 1..2, lane -1..1) give each combination.
    std::map<std::pair<int, int>, int> seedFor;
    // The upper bound of Range is excluded, which leaves two counts times three lanes, six pairs.
    // The draws must come in the order Spawn makes them, count and then lane, or the seeds would
    // select other cases. emplace keeps the first seed found for a pair, and a pair never found
    // makes seedFor.at throw below.
    for (int seed = 1; seedFor.size() < 6 && seed < 10000; ++seed) {
        Random::InitState(seed);
        const int count = Random::Range(1, 3);
        const int lane = Random::Range(-1, 2);
        seedFor.emplace(std::make_pair(count, lane), seed);
    }
    const struct {
        int count, lane;
        std::multiset<int> lanes;
    } cases[] = {{1, -1, {-1}}, {1, 0, {0}}, {1, 1, {1}}, {2, -1, {-1, 0}}, {2, 0, {0, 1}}, {2, 1, {-1, 1}}};
    // The interesting case is two barricades from lane 1: the next lane would be 2, off the road,
    // so it wraps to -1 and the result is {-1, 1}. From lane 0 the second one simply lands in lane
    // 1.
    for (const auto& c : cases) {
        TrackSegment* segment = BareSegment();
        Random::InitState(seedFor.at({c.count, c.lane}));
        content.barricade->Spawn(segment, 0.5f);
        EXPECT_EQ(Lanes(segment), c.lanes) << c.count << " from lane " << c.lane;
        // Position 0.5 along a ten-unit segment is z = 5, and both barricades of a pair stand in
        // the same row.
        for (int i = 1; i < segment->objectRoot->childCount(); ++i)
            EXPECT_FLOAT_EQ(segment->objectRoot->GetChild(i)->position().z, 5.0f);
    }
}

TEST_F(ObstacleTest, AnAllLaneObstacleStandsOnTheCentreLineWithoutADraw) {
    TrackSegment* segment = BareSegment();
    Random::InitState(3);
    const auto before = Random::state();
    content.allLane->Spawn(segment, 0.25f);
    const auto after = Random::state();
    // A draw would change the generator's four state words, and with them the result of whatever
    // draws next. Equal words before and after show that nothing was drawn.
    EXPECT_EQ(std::vector<uint32_t>(before.s, before.s + 4), std::vector<uint32_t>(after.s, after.s + 4));
    ASSERT_EQ(segment->objectRoot->childCount(), 2);  // the coin holder and the barrier
    EXPECT_EQ(segment->objectRoot->GetChild(1)->position(), Vector3(0, 0, 2.5f));
}

TEST_F(ObstacleTest, APatrolWithAFourSecondCycleSweepsOneUnitPerSecondAndComesBack) {
    // Equal bounds take the chance out of the cycle time. A full sweep goes from 1 to -1 and back,
    // four units, so a cycle of four seconds gives a speed of 1.
    content.patrolling->minTime = content.patrolling->maxTime = 4.0f;
    TrackSegment* segment = BareSegment();
    content.patrolling->Spawn(segment, 0.5f);
    auto* patrol = segment->objectRoot->GetChild(1)->gameObject()->GetComponent<PatrollingObstacle>();
    ASSERT_NE(patrol, nullptr);
    // Placed on the centre line; from its first frame it starts one lane to the right.
    const struct {
        int frames;
        float x;
    } checkpoints[] = {{30, 0.0f}, {30, -1.0f}, {30, 0.0f}, {30, 1.0f}, {15, 0.5f}};
    Frames(1);
    EXPECT_FLOAT_EQ(patrol->sweepSpeed(), 1.0f);
    // The first frame both sets the patrol to x = 1 and moves it by 1/30.
    EXPECT_NEAR(patrol->transform()->position().x, 1.0f - 1.0f / 30.0f, 1e-4f);
    Frames(29);
    // The 30 frames of the first checkpoint have already run as 1 + 29, so the loop advances only
    // from the second one on. At one unit per second the patrol goes from 1 through 0 to -1,
    // turns, and is back at 1 after 120 frames; 15 more bring it to 0.5.
    for (size_t i = 0; i < std::size(checkpoints); ++i) {
        if (i > 0) Frames(checkpoints[i].frames);
        EXPECT_NEAR(patrol->transform()->position().x, checkpoints[i].x, 1e-3f) << i;
    }
    patrol->Impacted();
    const float stoppedAt = patrol->transform()->position().x;
    Frames(10);
    EXPECT_FALSE(patrol->isMoving());
    EXPECT_FLOAT_EQ(patrol->transform()->position().x, stoppedAt);
}

TEST_F(ObstacleTest, AMissileWaitsUntilItsSegmentIsNextThenFliesAtTheRunner) {
    track->invincible = true;
    StartRun();
    // Index 3 leaves a stretch of waiting to observe: the segment has to move up to index 1 before
    // the missile may start.
    TrackSegment* own = track->segments()[3].get();
    content.missile->Spawn(own, 0.5f);
    // A running track has already filled this segment, so the missile just spawned is the last
    // child, not the one at index 1.
    auto* missile = own->objectRoot->GetChild(own->objectRoot->childCount() - 1)->gameObject()->GetComponent<Missile>();
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->ownSegment(), own);
    EXPECT_NEAR(missile->transform()->forward().z, -1.0f, 1e-5f);
    const Vector3 placed = missile->transform()->position();
    EXPECT_EQ(Lanes(own).count(static_cast<int>(std::lround(placed.x))), 1u);

    int frames = 0;
    // Bounded at 600 frames, 20 s, so a run that stalls fails the isMoving check below instead of
    // looping forever.
    while (track->segments()[1].get() != own && frames++ < 600) {
        EXPECT_FALSE(missile->isMoving());
        EXPECT_EQ(missile->transform()->position(), placed);
        Frames(1);
    }
    // The missile gets one frame to notice that its segment is now the next one.
    Frames(1);
    ASSERT_TRUE(missile->isMoving());
    const float z = missile->transform()->position().z;
    Frames(3);
    // It flies towards smaller z at 5 units per second, so three frames bring it 0.5 units closer.
    EXPECT_NEAR(missile->transform()->position().z, z - 3 * 5.0f / 30.0f, 1e-3f);

    track->StopMove();
    const Vector3 paused = missile->transform()->position();
    Frames(10);
    EXPECT_EQ(missile->transform()->position(), paused);
}

TEST_F(ObstacleTest, AHitPlaysTheImpactSoundInPlaceOfTheLoop) {
    TrackSegment* segment = BareSegment();
    content.allLane->impactedSound = AudioClip::Create("crash", 4410, 1, 44100);
    // Sound and source go on the template before Spawn so that the placed copy has them.
    content.allLane->gameObject()->AddComponent<AudioSource>()->playOnAwake = false;
    content.allLane->Spawn(segment, 0.5f);
    auto* barrier = segment->objectRoot->GetChild(1)->gameObject()->GetComponent<AllLaneObstacle>();
    auto* source = barrier->GetComponent<AudioSource>();
    // Switched on so that the check below proves the hit turns it off; otherwise the crash would
    // repeat.
    source->loop = true;
    barrier->Impacted();
    EXPECT_EQ(source->clip, content.allLane->impactedSound);
    EXPECT_FALSE(source->loop);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(ObstacleTest, APooledCopyPlacedAgainBehavesAsANewCopyPlacedTheSameWay) {
    content.patrolling->minTime = content.patrolling->maxTime = 4.0f;
    for (Obstacle* kind : {static_cast<Obstacle*>(content.barricade), static_cast<Obstacle*>(content.allLane),
                           static_cast<Obstacle*>(content.patrolling), static_cast<Obstacle*>(content.missile)}) {
        SCOPED_TRACE(kind->name());
        kind->impactedSound = AudioClip::Create("crash", 4410, 1, 44100);
        if (!kind->GetComponent<AudioSource>()) kind->gameObject()->AddComponent<AudioSource>()->playOnAwake = false;
        PlacementPool& pool = track->placementPool();
        // Two copies cover the largest number a barricade spawn can place.
        pool.Reserve(*kind->gameObject(), 2);

        TrackSegment* passed = BareSegment();
        Random::InitState(5);
        kind->Spawn(passed, 0.5f);
        std::map<GameObject*, uint64_t> usedIds;
        for (int i = 1; i < passed->objectRoot->childCount(); ++i) {
            GameObject* used = passed->objectRoot->GetChild(i)->gameObject();
            // A pooled object keeps its address when it is reused, so the address identifies the
            // copy and the stored id tells this use from the next.
            usedIds[used] = used->instanceId();
            UseUp(*used);
        }
        passed->ClearPlaced();
        for (const auto& [used, id] : usedIds) EXPECT_FALSE(used->activeInHierarchy());
        // Both are free again whether the spawn had taken one or two.
        EXPECT_EQ(pool.freeCount(*kind->gameObject()), 2u);

        // The same draws for both: one placed from the pool, one made anew (no track, no pool).
        TrackSegment* pooled = BareSegment();
        Random::InitState(9);
        kind->Spawn(pooled, 0.5f);
        TrackSegment* fresh = BareSegment();
        // Must be cleared before Spawn, or this copy would come from the pool too and the
        // comparison would prove nothing.
        fresh->manager = nullptr;
        Random::InitState(9);
        kind->Spawn(fresh, 0.5f);
        const int placed = pooled->objectRoot->childCount();
        ASSERT_EQ(placed, fresh->objectRoot->childCount());
        ASSERT_GT(placed, 1);
        for (int i = 1; i < placed; ++i) {
            GameObject* again = pooled->objectRoot->GetChild(i)->gameObject();
            const auto it = usedIds.find(again);
            // This also fails for a reserved copy that the first spawn left unused, so seed 9 must
            // not place more obstacles than seed 5 did. Keep that in mind when changing either
            // seed.
            ASSERT_NE(it, usedIds.end()) << "not taken from the pool";
            // A new id: whatever remembered the used copy must not take this one for it.
            EXPECT_GT(again->instanceId(), it->second);
        }
        // The comparison comes before the frame, so the first round looks at the copies just as
        // they were placed. The 45 frames cover 1.5 s, enough for leftover motion or sound to show
        // as a difference.
        for (int frame = 0; frame < 45; ++frame) {
            for (int i = 1; i < placed; ++i) {
                GameObject* a = pooled->objectRoot->GetChild(i)->gameObject();
                GameObject* b = fresh->objectRoot->GetChild(i)->gameObject();
                SCOPED_TRACE(frame);
                EXPECT_EQ(a->transform()->position(), b->transform()->position());
                EXPECT_EQ(a->transform()->rotation(), b->transform()->rotation());
                EXPECT_EQ(a->transform()->localScale(), b->transform()->localScale());
                EXPECT_TRUE(a->GetComponent<BoxCollider>()->isActiveAndEnabled());
                const auto* sa = a->GetComponent<AudioSource>();
                const auto* sb = b->GetComponent<AudioSource>();
                EXPECT_EQ(sa->loop, sb->loop);
                EXPECT_EQ(sa->clip, sb->clip);
                EXPECT_EQ(sa->isPlaying(), sb->isPlaying());
                if (auto* pa = a->GetComponent<PatrollingObstacle>()) {
                    EXPECT_TRUE(pa->isMoving());
                    EXPECT_EQ(pa->sweepSpeed(), b->GetComponent<PatrollingObstacle>()->sweepSpeed());
                }
                if (auto* ma = a->GetComponent<Missile>()) {
                    // A bare segment is never put in the track's list, so it cannot become the
                    // next one and the missile has to stay still. Movement here would mean the
                    // copy kept its state from before.
                    EXPECT_FALSE(ma->isMoving());
                    EXPECT_EQ(ma->ownSegment(), pooled);
                }
            }
            Frames(1);
        }
        // And a hit stops it as it stops a new one.
        pooled->objectRoot->GetChild(1)->gameObject()->GetComponent<Obstacle>()->Impacted();
        EXPECT_TRUE(pooled->objectRoot->GetChild(1)->gameObject()->GetComponent<AudioSource>()->isPlaying());
    }
}

TEST_F(ObstacleTest, PickUpsLeftOnAPassedSegmentGoBackToThePoolAndPickedOnesAreReplaced) {
    PlacementPool& pool = track->placementPool();
    const GameObject& premium = *content.premium;
    pool.Reserve(premium, 2);
    TrackSegment* segment = BareSegment();
    Ref<GameObject> left = pool.Take(premium, Vector3(0, 0, 2), QuaternionIdentity());
    Ref<GameObject> picked = pool.Take(premium, Vector3(0, 0, 4), QuaternionIdentity());
    // Pick-ups hang from the segment itself and not from objectRoot, so ClearPlaced has to find
    // them there as well.
    for (const Ref<GameObject>& pickup : {left, picked}) pickup->transform()->SetParent(segment->transform(), true);
    EXPECT_EQ(pool.freeCount(premium), 0u);
    Destroy(picked.get());  // as the runner's collision body does with a premium pick-up
    Frames(1);
    const uint64_t leftId = left->instanceId();
    segment->ClearPlaced();
    Frames(1);
    ASSERT_TRUE(left);
    EXPECT_FALSE(left->activeInHierarchy());
    // Detached, so the pick-up is not tied to the segment's fate while it waits in the pool.
    EXPECT_EQ(left->transform()->parent(), nullptr);
    // Only the one left behind comes back; the destroyed one is gone for good and must not be
    // counted as free.
    EXPECT_EQ(pool.freeCount(premium), 1u);

    GameObject* again = pool.Take(premium, Vector3(0, 0, 6), QuaternionIdentity());
    EXPECT_EQ(again, left.get());
    EXPECT_GT(again->instanceId(), leftId);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(again->transform()->position(), Vector3(0, 0, 6));
    // The single free copy is in use again, so the pool is empty and has to make a new one instead
    // of returning null.
    GameObject* made = pool.Take(premium, Vector3(0, 0, 8), QuaternionIdentity());
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, again);
    EXPECT_TRUE(made->activeInHierarchy());
    // Given back, the new copy is kept like the others.
    EXPECT_TRUE(pool.Give(made));
    EXPECT_EQ(pool.freeCount(premium), 1u);
    // The segment was not handed out by the pool, so Give refuses it and reports false.
    EXPECT_FALSE(pool.Give(segment->gameObject()));
}

}  // namespace
}  // namespace trilane::test
