// The first run's hints, on runs started from the loadout's GO button and played by scripted
// swipes through the touch layer.
#include <optional>

#include "game/flow/FirstRunHints.h"
#include "game/flow/LoadoutStateFixture.h"
#include "platform/UiTestSupport.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedTouches.h"

namespace trilane::test {
namespace {

using Move = FirstRunHints::Move;

class FirstRunHintsTest : public LoadoutTest {
protected:
    // A save at this level, start-up, and a press of GO.
    void StartFirstRunAt(int32_t level) {
        data().ftueLevel = level;
        StartLoaded();
        PressGo();
    }
    void PressGo() {
        Frames(2);  // the loadout enables GO on its first tick
        ClickOn(loadout->runButton.get());
        ASSERT_EQ(manager->topState(), run);
        hints = run->firstRunHints.get();
        ASSERT_NE(hints, nullptr);
    }
    void PlayUntilMoving() {
        for (int i = 0; i < 120 && !run->trackManager->isMoving(); ++i) Frames(1);
        ASSERT_TRUE(run->trackManager->isMoving());
    }
    std::optional<Move> Shown() const {
        Move move{};
        if (!hints->showing(move)) return std::nullopt;
        return move;
    }
    // A finger stroke through the touch layer; direction in screen terms (y up).
    void Swipe(Vector2 direction) {
        const Vector2 centre(Screen::width() / 2.0f, Screen::height() / 2.0f);
        ScriptedTouches::Swipe(centre, centre + direction * (Screen::width() * 0.2f), 2);
        Frames(4);
    }
    // Longer than the pause between two hints.
    void WaitForNextHint() { Frames(30); }

    FirstRunHints* hints = nullptr;
};

struct LevelCase {
    const char* what;
    int32_t level;
    bool teaches;
    int32_t levelAfter;
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.what; }

class FirstRunHintsLevelTest : public FirstRunHintsTest, public ::testing::WithParamInterface<LevelCase> {};

// Only the run that takes ftueLevel from 1 to 2 teaches. A player still at 0 has not come through
// the title; the loadout leaves the level there, so teaching at 0 would teach on every run.
TEST_P(FirstRunHintsLevelTest, OnlyTheRunThatRaisesTheLevelFromOneToTwoTeaches) {
    StartFirstRunAt(GetParam().level);
    Frames(20);
    EXPECT_EQ(Shown(), std::nullopt) << "a hint during the countdown";
    PlayUntilMoving();
    Frames(10);
    EXPECT_EQ(Shown(), GetParam().teaches ? std::optional(Move::ChangeLane) : std::nullopt);
    EXPECT_EQ(hints->teaching(), GetParam().teaches);
    EXPECT_EQ(data().ftueLevel, GetParam().levelAfter);
}

INSTANTIATE_TEST_SUITE_P(Levels, FirstRunHintsLevelTest,
                         ::testing::Values(LevelCase{"new_player_without_the_title", 0, false, 0},
                                           LevelCase{"came_through_the_title", 1, true, 2},
                                           LevelCase{"has_run_before", 2, false, 2}),
                         CaseName());

TEST_F(FirstRunHintsTest, EachHintGoesOnceItsMoveIsMadeAndTheNextFollows) {
    // This build is played with keys too, so the words name them.
    ASSERT_TRUE(Input::keysMakeSwipes());
    StartFirstRunAt(1);
    PlayUntilMoving();
    const struct {
        Move move;
        Vector2 swipe;
    } steps[] = {
        {Move::ChangeLane, {1, 0}},
        {Move::Jump, {0, 1}},
        {Move::Slide, {0, -1}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.move));
        Frames(10);
        ASSERT_EQ(Shown(), step.move);
        EXPECT_EQ(hints->hintText->text, FirstRunHints::HintText(step.move, true));
        Swipe(step.swipe);
        EXPECT_EQ(Shown(), std::nullopt);
        WaitForNextHint();
    }
    EXPECT_EQ(Shown(), std::nullopt);
    EXPECT_FALSE(hints->teaching());
    EXPECT_EQ(controller->currentLane(), 2);
}

// A swipe the runner refuses is no move; a move made before its hint comes is not taught again.
TEST_F(FirstRunHintsTest, OnlyMovesTheRunnerMakesCountAndAMoveFoundEarlyIsNotTaught) {
    StartFirstRunAt(1);
    Frames(10);
    Swipe({-1, 0});  // lane changes are refused during the countdown
    EXPECT_EQ(controller->currentLane(), 1);
    PlayUntilMoving();
    Frames(10);
    EXPECT_EQ(Shown(), Move::ChangeLane);
    Swipe({0, 1});
    EXPECT_TRUE(controller->isJumping());
    EXPECT_EQ(Shown(), Move::ChangeLane) << "a jump taught the lane change";
    Swipe({-1, 0});
    WaitForNextHint();
    EXPECT_EQ(Shown(), Move::Slide) << "the jump was taught again";
}

// The level is 2 from the first run on, in memory and in the file.
TEST_F(FirstRunHintsTest, NeitherTheNextRunNorARestartFromTheSaveTeachesAgain) {
    StartFirstRunAt(1);
    PlayUntilMoving();
    Frames(10);
    ASSERT_EQ(Shown(), Move::ChangeLane);
    run->QuitToLoadout();
    PressGo();
    PlayUntilMoving();
    Frames(10);
    EXPECT_EQ(Shown(), std::nullopt) << "the next run";
    EXPECT_FALSE(hints->teaching());

    run->QuitToLoadout();
    PlayerData::DestroyInstance();
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("loadout-test"));
    ASSERT_LT(FramesUntilLoaded(), 30);
    PressGo();
    PlayUntilMoving();
    Frames(10);
    EXPECT_EQ(Shown(), std::nullopt) << "after a restart";
    EXPECT_EQ(data().ftueLevel, 2);
}

// A runner out of lives sees no hint; the continued run goes on with the one it was on, and a
// fresh run after it teaches nothing.
TEST_F(FirstRunHintsTest, AContinuedFirstRunGoesOnTeachingAFreshOneDoesNot) {
    StartFirstRunAt(1);
    PlayUntilMoving();
    Frames(10);
    Swipe({1, 0});
    WaitForNextHint();
    ASSERT_EQ(Shown(), Move::Jump);
    controller->SetCurrentLife(0);
    Frames(1);
    EXPECT_EQ(Shown(), std::nullopt) << "a hint over the death";
    for (int i = 0; i < 90 && manager->topState() == run; ++i) Frames(1);
    ASSERT_EQ(manager->topState(), gameOver);

    // As the game-over screen's continue does it.
    run->trackManager->SetIsRerun(true);
    controller->SetCurrentLife(1);
    manager->SwitchState("Game");
    Frames(10);
    EXPECT_EQ(Shown(), std::nullopt) << "a hint during the countdown";
    PlayUntilMoving();
    WaitForNextHint();
    EXPECT_EQ(Shown(), Move::Jump);

    run->QuitToLoadout();
    PressGo();
    PlayUntilMoving();
    Frames(10);
    EXPECT_EQ(Shown(), std::nullopt);
}

// The phone's words name no keys; a build played with keys names the keys of the same swipe.
TEST(FirstRunHintWords, TheWordsNameTheKeysOnlyWhereKeysSteer) {
    const struct {
        Move move;
        const char* touch;
        const char* keys;
    } cases[] = {
        {Move::ChangeLane, "Swipe left or right to change lane", "\u2190 \u2192 or A D"},
        {Move::Jump, "Swipe up to jump", "\u2191 or W"},
        {Move::Slide, "Swipe down to slide", "\u2193 or S"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirstRunHints::HintText(c.move, false), c.touch);
        const std::string_view withKeys = FirstRunHints::HintText(c.move, true);
        EXPECT_EQ(withKeys.substr(0, std::string_view(c.touch).size()), c.touch);
        EXPECT_NE(withKeys.find(c.keys), std::string_view::npos) << withKeys;
    }
}

// The hand strokes the way the swipe goes: it comes down at the start, fully there mid-stroke,
// and gone by the end of the loop. Sideways it goes right, then left on the next loop.
TEST(FirstRunHintHand, TheHandStrokesTheWayItsSwipeGoes) {
    const FirstRunHints hints;
    const struct {
        Move move;
        int loop;
        Vector2 way;
    } cases[] = {
        {Move::ChangeLane, 0, {1, 0}},
        {Move::ChangeLane, 1, {-1, 0}},
        {Move::Jump, 0, {0, 1}},
        {Move::Slide, 3, {0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.move) * 10 + c.loop);
        const FirstRunHints::HandPose start = hints.Pose(c.move, c.loop, 0.0f);
        const FirstRunHints::HandPose middle = hints.Pose(c.move, c.loop, 0.45f);
        const FirstRunHints::HandPose end = hints.Pose(c.move, c.loop, 0.99f);
        EXPECT_FLOAT_EQ(start.alpha, 0.0f);
        EXPECT_FLOAT_EQ(middle.alpha, 1.0f);
        EXPECT_FLOAT_EQ(end.alpha, 0.0f);
        const Vector2 travelled = end.offset - start.offset;
        EXPECT_GT(glm::dot(travelled, c.way), 100.0f);
        EXPECT_FLOAT_EQ(glm::dot(travelled, Vector2(c.way.y, c.way.x)), 0.0f);
        EXPECT_GT(glm::dot(middle.offset - start.offset, c.way), 0.0f);
        EXPECT_LT(glm::dot(middle.offset - start.offset, c.way), glm::dot(travelled, c.way));
    }
}

}  // namespace
}  // namespace trilane::test
