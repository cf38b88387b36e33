#include <gtest/gtest.h>

#include "game/progress/BarrierJumpMission.h"
#include "game/progress/MultiplierMission.h"
#include "game/progress/PickupMission.h"
#include "game/progress/SingleRunMission.h"
#include "game/progress/SlidingMission.h"
#include "game/track/TrackManagerTestSupport.h"

namespace trilane::test {
namespace {

class MissionRunTest : public RunWorldTest {
protected:
    template <class T>
    T* Hold(float progress = 0) {
        auto mission = std::make_unique<T>();
        mission->max = 100000;
        mission->progress = progress;
        T* raw = mission.get();
        PlayerData::instance()->missions.push_back(std::move(mission));
        return raw;
    }
    // Puts a copy of an obstacle template on the runner's line, ahead by distance units, and
    // jumps when it is one unit ahead.
    void JumpOver(const Obstacle& kind, float distance) {
        Transform* runner = controller->transform();
        Instantiate(*kind.gameObject(), runner->position() + runner->forward() * distance, runner->rotation());
        JumpWhenAhead(distance);
    }
    // Runs until what lies distance units ahead is one unit ahead, and jumps.
    void JumpWhenAhead(float distance) {
        const float jumpAt = track->worldDistance() + distance - 1.0f;
        while (track->worldDistance() < jumpAt) Frames(1);
        controller->Jump();
        for (int i = 0; i < 60 && controller->isJumping(); ++i) Frames(1);
    }
};

TEST_F(MissionRunTest, EachKindMeasuresItsOwnPartOfTheRun) {
    PlayerData::instance()->missions.clear();
    auto* single = Hold<SingleRunMission>(400);
    auto* pickup = Hold<PickupMission>(10);
    auto* sliding = Hold<SlidingMission>(5);
    auto* multiplier = Hold<MultiplierMission>(9);
    auto* barriers = Hold<BarrierJumpMission>(2);
    track->invincible = true;
    // Only the obstacles put down here may be jumped.
    for (TrackSegment* segment : content.segments) segment->possibleObstacles.clear();
    StartRun();
    EXPECT_EQ(single->progress, 0.0f);      // within one run
    EXPECT_EQ(multiplier->progress, 0.0f);  // within one run
    RunCountdown();

    Frames(60);
    EXPECT_FLOAT_EQ(single->progress, track->worldDistance());
    EXPECT_FLOAT_EQ(multiplier->progress, static_cast<float>(track->multiplier()));
    EXPECT_FLOAT_EQ(pickup->progress, 10.0f + static_cast<float>(controller->coins()));
    EXPECT_FLOAT_EQ(sliding->progress, 5.0f);  // no distance while running upright

    const float slideFrom = track->worldDistance();
    controller->Slide();
    for (int i = 0; i < 60 && controller->isSliding(); ++i) Frames(1);
    const float slid = sliding->progress - 5.0f;
    EXPECT_GT(slid, controller->slideLength * 0.9f);
    EXPECT_LE(slid, track->worldDistance() - slideFrom);

    JumpOver(*content.allLane, 3.0f);
    EXPECT_EQ(barriers->progress, 3.0f);  // one barrier, counted once however long it was below
    JumpOver(*content.barricade, 3.0f);
    EXPECT_EQ(barriers->progress, 3.0f);  // other kinds never count
    JumpOver(*content.allLane, 3.0f);
    EXPECT_EQ(barriers->progress, 4.0f);
}

TEST_F(MissionRunTest, ABarrierPlacedAgainFromThePoolCountsAsANewOne) {
    PlayerData::instance()->missions.clear();
    auto* barriers = Hold<BarrierJumpMission>();
    track->invincible = true;
    for (TrackSegment* segment : content.segments) segment->possibleObstacles.clear();
    StartRun();
    RunCountdown();
    PlacementPool& pool = track->placementPool();
    pool.Reserve(*content.allLane->gameObject(), 1);
    GameObject* first = nullptr;
    for (int jump = 1; jump <= 2; ++jump) {
        Transform* runner = controller->transform();
        GameObject* barrier = pool.Take(*content.allLane->gameObject(), runner->position() + runner->forward() * 3.0f,
                                        runner->rotation());
        if (!first) first = barrier;
        EXPECT_EQ(barrier, first);  // the same copy, passed and placed again
        JumpWhenAhead(3.0f);
        EXPECT_EQ(barriers->progress, static_cast<float>(jump));
        EXPECT_TRUE(pool.Give(barrier));
    }
}

}  // namespace
}  // namespace trilane::test
