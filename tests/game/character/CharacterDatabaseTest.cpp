/*
 * Writes small content packages, loads them through the database handler and checks what the
 * character database offers afterwards. A test writes its packages, calls Pack, starts the load
 * and then runs frames until it has finished, since nothing is available in the frame that started
 * it. The accessory test works on a character loaded this way, while the random animation test
 * builds its own animator and needs no packages.
 */
#include "game/character/DatabaseFixture.h"
#include "game/character/RandomAnimation.h"
#include "game/flow/AssetBundlesDatabaseHandler.h"
#include "game/flow/CoroutineHandler.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace trilane::test {
namespace {

class CharacterDatabaseTest : public DatabaseTest {};

TEST_F(CharacterDatabaseTest, NothingBeforeLoadingStarts) {
    EXPECT_EQ(CharacterDatabase::dictionary(), nullptr);
    EXPECT_EQ(CharacterDatabase::GetCharacter("White Cat"), nullptr);
    EXPECT_FALSE(CharacterDatabase::loaded());
}

TEST_F(CharacterDatabaseTest, SkipsATemplateWithoutCharacterAndLoadsTheRestOnLaterFrames) {
    WritePackage("characters/a_plain", {{"objects", {{"character", {{"name", "Plain"}}}}}});
    WritePackage("characters/b_bee", CharacterPackage("Bee"));
    // Holds a valid character but lies outside the characters/ group, so the load must not pick it
    // up.
    WritePackage("powerups/other", CharacterPackage("Not A Character Package"));
    Pack();
    AssetBundlesDatabaseHandler::Load();
    EXPECT_FALSE(CharacterDatabase::loaded()) << "never inside the frame that started the load";
    EXPECT_GT(FramesUntilLoaded(), 1);
    ASSERT_TRUE(CharacterDatabase::loaded());
    EXPECT_EQ(CharacterDatabase::dictionary()->size(), 1u);
    ASSERT_NE(CharacterDatabase::GetCharacter("Bee"), nullptr);
    EXPECT_EQ(CharacterDatabase::GetCharacter("Not A Character Package"), nullptr);
    // The line counts the characters but names every package read, the skipped one too.
    EXPECT_TRUE(log.Contains("Loaded 1 character from characters/a_plain, characters/b_bee", LogType::Log));
}

TEST_F(CharacterDatabaseTest, ASecondLoadDoesNothingEvenWithOtherPackages) {
    WritePackage("characters/bee", CharacterPackage("Bee"));
    WritePackage("characters/wasp", CharacterPackage("Wasp"));
    Pack();
    AssetBundlesDatabaseHandler::Load();
    FramesUntilLoaded();
    ASSERT_EQ(CharacterDatabase::dictionary()->size(), 2u);
    // The second load is tried both ways, directly with the packages in another order and through
    // the handler. Frames then run, so that a load wrongly started would have time to show.
    CoroutineHandler::StartStaticCoroutine(CharacterDatabase::LoadDatabase({"characters/wasp", "characters/bee"}));
    AssetBundlesDatabaseHandler::Load();
    Frames(10);
    EXPECT_EQ(CharacterDatabase::dictionary()->size(), 2u);
    int loadedLines = 0;
    // Finding the text at position 0 makes this a prefix test, and the comparison adds 1 for each
    // line that starts with it.
    for (const LogEntry& e : log.entries()) loadedLines += e.message.rfind("Loaded 2 characters", 0) == 0;
    EXPECT_EQ(loadedLines, 1);
}

TEST_F(CharacterDatabaseTest, SetupAccesoryShowsOnlyTheUsedAccessory) {
    WritePackage("characters/bee", CharacterPackage("Bee"));
    Pack();
    AssetBundlesDatabaseHandler::Load();
    FramesUntilLoaded();
    Character* bee = CharacterDatabase::GetCharacter("Bee");
    ASSERT_NE(bee, nullptr);
    ASSERT_EQ(bee->accessories.size(), 2u);
    // With two accessories the valid indices are 0 and 1. Both -1 and 2, one past the end, must
    // hide everything.
    const struct {
        int used;
        bool hat, scarf;
    } cases[] = {{-1, false, false}, {0, true, false}, {1, false, true}, {2, false, false}};
    for (const auto& c : cases) {
        bee->SetupAccesory(c.used);
        EXPECT_EQ(bee->accessories[0]->gameObject()->activeSelf(), c.hat) << c.used;
        EXPECT_EQ(bee->accessories[1]->gameObject()->activeSelf(), c.scarf) << c.used;
    }
}

// An animator whose only state carries RandomAnimation with the given count.
Animator* IdleAnimator(int count) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("Idle", AnimatorControllerParameterType::Int);
    controller->AddState("Start", "idle", 1.0f, true);
    auto behaviour = std::make_unique<RandomAnimation>();
    behaviour->parameter = "Idle";
    behaviour->count = count;
    // The controller takes ownership of the behaviour, so its parameter name and count are set
    // before this call.
    controller->AddBehaviour("Start", std::move(behaviour));
    auto* animator = GameObject::Create("Cat")->AddComponent<Animator>();
    animator->controller = controller;
    // Rebind comes after the controller is assigned, so that the animator is set up from this
    // controller's state and parameter.
    animator->Rebind();
    return animator;
}

TEST_F(CharacterDatabaseTest, RandomAnimationPicksAVariantEachTimeTheStateIsEntered) {
    for (const int count : {1, 3}) {
        Animator* animator = IdleAnimator(count);
        std::vector<int> seen(count, 0);
        // The fixed seed gives the same picks on every run, so whether 60 entries reach every
        // variant does not depend on luck.
        Random::InitState(1234);
        for (int i = 0; i < 60; ++i) {
            // Reset to a value no variant has, so a result of 0 or more proves that this very
            // entry wrote it. It also requires Play to enter the state again when the animator is
            // already in it.
            animator->SetInteger("Idle", -1);
            animator->Play("Start");
            const int v = animator->GetInteger("Idle");
            ASSERT_GE(v, 0);
            ASSERT_LT(v, count);
            ++seen[v];
        }
        for (int v = 0; v < count; ++v) EXPECT_GT(seen[v], 0) << "count " << count << " never gave " << v;
    }
}

}  // namespace
}  // namespace trilane::test
