/*
 * Makes missions through the factory from a type code and checks their description, target, reward
 * and completion without playing a run. Make sets the target by hand for tests that need an exact
 * one, while the Created test lets the mission draw its own. Progress is written directly into the
 * mission, so no track or player data is needed.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/progress/MissionBase.h"
#include "platform/core/Random.h"

namespace trilane::test {
namespace {

using MT = MissionBase::MissionType;

// Returns null after a failed check instead of stopping the test, as gtest's ASSERT macros work
// only in functions returning void. Callers that may get null must check it.
std::unique_ptr<MissionBase> Make(MT type, float max) {
    auto m = MissionBase::GetNewMissionFromType(type);
    EXPECT_NE(m, nullptr);
    if (m) m->max = max;
    return m;
}

TEST(MissionTest, KindsDescribeThemselves) {
    struct Case {
        MT type;
        float max;
        const char* desc;
        bool bar;
    };
    // Distances and multipliers drop their fraction toward zero: 499.9 reads 499, and -2.7 reads
    // -2, not -3. Pickup targets keep theirs, so 2.5 stays 2.5.
    const Case cases[] = {
        {MT::SINGLE_RUN, 1500, "Run 1500m in a single run", false},
        {MT::SINGLE_RUN, 499.9f, "Run 499m in a single run", false},
        {MT::PICKUP, 1000, "Pickup 1000 coins", true},
        {MT::PICKUP, 2.5f, "Pickup 2.5 coins", true},
        {MT::PICKUP, 0.1f, "Pickup 0.1 coins", true},
        {MT::PICKUP, 1e7f, "Pickup 1E+07 coins", true},
        // The shortest digits that read back, not the float's full expansion.
        {MT::PICKUP, 0.3f, "Pickup 0.3 coins", true},
        {MT::PICKUP, 123456.7f, "Pickup 123456.7 coins", true},
        {MT::PICKUP, 1e-6f, "Pickup 1E-06 coins", true},
        {MT::OBSTACLE_JUMP, 75, "Jump over 75 barriers", true},
        {MT::SLIDING, 150, "Slide for 150m", true},
        {MT::MULTIPLIER, 8, "Reach a x8 multiplier", false},
        {MT::MULTIPLIER, -2.7f, "Reach a x-2 multiplier", false},
    };
    for (const Case& c : cases) {
        auto m = Make(c.type, c.max);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->GetMissionType(), c.type);
        EXPECT_EQ(m->GetMissionDesc(), c.desc);
        EXPECT_EQ(m->HaveProgressBar(), c.bar) << c.desc;
        EXPECT_EQ(m->progress, 0);
        EXPECT_EQ(m->reward, 0);
    }
}

TEST(MissionTest, CodesOutsideTheKindsMakeNoMission) {
    // An unknown code gives null rather than some default kind, so whoever casts a number to a
    // type has to check the result.
    for (int code : {-1, 5, 99}) EXPECT_EQ(MissionBase::GetNewMissionFromType(static_cast<MT>(code)), nullptr);
}

// Created draws one of the kind's four targets, and the reward is the target's index + 1.
TEST(MissionTest, CreatedPicksATargetAndItsReward) {
    // In the order of the rewards: reward 3 belongs to index 2, a target of 75.
    const std::vector<float> sliding = {20, 30, 75, 150};
    std::set<int> rewards;
    // A fixed seed repeats the same draws on each run, so finding all four rewards within 64 tries
    // does not depend on luck.
    Random::InitState(7);
    for (int i = 0; i < 64; ++i) {
        auto m = MissionBase::GetNewMissionFromType(MT::SLIDING);
        // Set to something other than zero to prove that Created resets it.
        m->progress = 5;
        m->Created();
        // Also guards the lookup below: a reward of 0 would become a huge index once cast to
        // size_t.
        ASSERT_GE(m->reward, 1);
        ASSERT_LE(m->reward, 4);
        EXPECT_EQ(m->max, sliding[static_cast<size_t>(m->reward - 1)]);
        EXPECT_EQ(m->progress, 0);
        rewards.insert(m->reward);
    }
    EXPECT_EQ(rewards.size(), 4u);
}

TEST(MissionTest, CompleteOnceProgressReachesMax) {
    auto m = Make(MT::PICKUP, 1000);
    // Half a coin short is not complete, so progress is not rounded up before the comparison.
    m->progress = 999.5f;
    EXPECT_FALSE(m->isComplete());
    m->progress = 1000;
    EXPECT_TRUE(m->isComplete());
    m->progress = 1600;
    EXPECT_TRUE(m->isComplete());
}

}  // namespace
}  // namespace trilane::test
