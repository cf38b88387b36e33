/*
 * Plays the runner through frames of a run and checks what its moves do to its lane, collider,
 * sounds, power-ups and shadow. Moves arrive by two routes: scripted finger strokes, which are
 * given a few frames to be read, and direct calls on the controller, whose flags can be checked at
 * once. StartRun leaves the track standing in a countdown and RunCountdown gets it moving, which
 * matters because lane changes are refused until then.
 */
#include <gtest/gtest.h>

#include "game/track/ExtraLife.h"
#include "game/track/TrackManagerTestSupport.h"
#include "platform/core/Screen.h"
#include "platform/input/ScriptedTouches.h"

namespace trilane::test {
namespace {

class CharacterInputControllerTest : public RunWorldTest {
protected:
    // The base set-up comes first because track is used right after it.
    void SetUp() override {
        RunWorldTest::SetUp();
        Screen::SetResolution(1000, 1800);  // portrait: swipes are measured against the width
        track->invincible = true;
    }
    // Ends a run that still has segments before starting another, so a test can call this in a
    // loop and begin each case in the middle lane. With no segments there is nothing to end.
    void FreshMovingRun() {
        if (!track->segments().empty()) track->End();
        Frames(1);
        StartRun();
        RunCountdown();
    }
    // Distance the track covers while the flag stays set after start().
    template <class Start, class Flag>
    float DistanceWhile(Start start, Flag flag) {
        start();
        const float from = track->worldDistance();
        // The flag is asked before each frame, so the frame in which the move ends still counts
        // towards the distance. The limit of 600 frames stops the loop if the flag stays set.
        for (int i = 0; i < 600 && flag(); ++i) Frames(1);
        return track->worldDistance() - from;
    }
};

TEST_F(CharacterInputControllerTest, SwipesTurnIntoOneMoveEach) {
    const struct {
        Vector2 to;  // from (500, 800)
        int lane;
        bool jumping, sliding;
    } cases[] = {
        {{600, 900}, 2, false, false},                                 // equal extents: the lane wins
        {{400, 850}, 0, false, false}, {{510, 800}, 1, false, false},  // a hundredth of the width is not a swipe
        {{520, 900}, 1, true, false},  {{480, 700}, 1, false, true},
    };
    for (const auto& c : cases) {
        FreshMovingRun();
        ScriptedTouches::Swipe(Vector2(500, 800), c.to);
        // Long enough for the stroke to be read, yet short enough that a jump or slide is still
        // under way when its flag is checked.
        Frames(3);
        EXPECT_EQ(controller->currentLane(), c.lane) << c.to.x << "," << c.to.y;
        EXPECT_EQ(controller->isJumping(), c.jumping) << c.to.x << "," << c.to.y;
        EXPECT_EQ(controller->isSliding(), c.sliding) << c.to.x << "," << c.to.y;
    }
}

// At 490 the finger is 10 of 1000 pixels from the press, too little for a swipe, but the touch is
// not given up. At 470 it is 30 pixels away, and the runner goes from lane 1 to lane 0.
TEST_F(CharacterInputControllerTest, ATooShortSwipeKeepsTrackingUntilTheFingerGoesFurther) {
    FreshMovingRun();
    ScriptedTouches::Press(Vector2(500, 800));
    ScriptedTouches::MoveTo(Vector2(490, 800));
    Frames(3);
    EXPECT_EQ(controller->currentLane(), 1);
    ScriptedTouches::MoveTo(Vector2(470, 800));
    ScriptedTouches::MoveTo(Vector2(400, 800));  // the swipe is spent: one move per swipe
    ScriptedTouches::Release();
    Frames(4);
    EXPECT_EQ(controller->currentLane(), 0);
}

// A landscape window lays the interface out in a portrait frame of its height; a swipe is measured
// against that frame too, so it takes no longer a drag than on a phone.
TEST_F(CharacterInputControllerTest, ALandscapeWindowTakesTheSameDragAsItsPortraitFrame) {
    Screen::SetResolution(1920, 1080);  // a portrait frame 607.5 pixels wide
    FreshMovingRun();
    // 12 / 607.5 is about 0.02 and counts. Against the full window it would be 12 / 1920, about
    // 0.006, less than the hundredth that is refused in portrait.
    ScriptedTouches::Swipe(Vector2(960, 540), Vector2(972, 540));  // a fiftieth of the frame
    Frames(3);
    EXPECT_EQ(controller->currentLane(), 2);
    ScriptedTouches::Swipe(Vector2(960, 540), Vector2(960, 528));
    Frames(3);
    EXPECT_TRUE(controller->isSliding());
}

TEST_F(CharacterInputControllerTest, WhileStoppedLanesAreRefusedButJumpsAndSlidesAccepted) {
    StartRun();  // counting down: the track stands
    ASSERT_FALSE(track->isMoving());
    controller->ChangeLane(1);
    EXPECT_EQ(controller->currentLane(), 1);
    controller->Slide();
    EXPECT_TRUE(controller->isSliding());
    controller->Jump();  // ends the slide
    EXPECT_TRUE(controller->isJumping());
    EXPECT_FALSE(controller->isSliding());
    Frames(1);
    EXPECT_FALSE(controller->isJumping());  // a standing jump lands at once

    RunCountdown();
    controller->ChangeLane(-1);
    EXPECT_EQ(controller->currentLane(), 0);
    controller->ChangeLane(-1);  // no lane left of 0
    EXPECT_EQ(controller->currentLane(), 0);
    // Stopping the track brings the refusal back in the middle of a run, so lane 0 is kept
    // although lane 1 is free.
    track->StopMove();
    controller->ChangeLane(1);
    EXPECT_EQ(controller->currentLane(), 0);
}

TEST_F(CharacterInputControllerTest, TheRunnersSoundsLeanTowardsItsLane) {
    FreshMovingRun();
    // Three separate sources play the runner's sounds, and each must carry the same pan.
    const AudioSource* sources[] = {controller->GetComponent<AudioSource>(), body->audio(),
                                    controller->powerupSource.get()};
    for (const AudioSource* s : sources) ASSERT_NE(s, nullptr);
    const auto pans = [&] {
        std::vector<float> p;
        for (const AudioSource* s : sources) p.push_back(s->panStereo);
        return p;
    };
    Frames(1);
    EXPECT_EQ(pans(), std::vector<float>(3, 0.0f)) << "the middle lane";
    controller->ChangeLane(-1);
    // Two frames into the change the body is still between lanes, so the pan must lie strictly
    // between 0 and the full lean.
    Frames(2);
    const float halfway = sources[0]->panStereo;
    EXPECT_LT(halfway, 0.0f);
    EXPECT_GT(halfway, -CharacterInputController::k_LanePan) << "it follows the body across";
    Frames(60);
    EXPECT_EQ(pans(), std::vector<float>(3, -CharacterInputController::k_LanePan));
    // From lane 0 it takes two changes to reach lane 2, hence the longer wait before the pan is
    // compared exactly.
    controller->ChangeLane(1);
    controller->ChangeLane(1);
    Frames(90);
    EXPECT_EQ(pans(), std::vector<float>(3, CharacterInputController::k_LanePan));
}

TEST_F(CharacterInputControllerTest, AtFullSpeedJumpsAndSlidesCoverTwiceTheirLength) {
    // The loop below waits until the speed equals maxSpeed exactly. Starting only 0.1 under the
    // top keeps that wait short.
    track->minSpeed = 5.0f;
    track->maxSpeed = 5.1f;
    StartRun();
    RunCountdown();
    while (track->speed() != track->maxSpeed) Frames(1);
    ASSERT_FLOAT_EQ(track->speedRatio(), 1.0f);
    // The runner may read the distance before or after the track advances in a frame: two steps
    // of slack.
    const float step = 2 * track->maxSpeed / 30.0f;
    float highest = 0;
    const float jumped = DistanceWhile([&] { controller->Jump(); },
                                       [&] {
                                           // The flag doubles as a probe: DistanceWhile calls it
                                           // before each frame, so the height is sampled all
                                           // through the jump.
                                           highest = std::max(highest, body->transform()->localPosition().y);
                                           return controller->isJumping();
                                       });
    EXPECT_GE(jumped, 2 * controller->jumpLength);
    EXPECT_LE(jumped, 2 * controller->jumpLength + step + 1e-3f);
    // The top of the arc can fall between two samples, so the highest one seen need not reach
    // jumpHeight itself.
    EXPECT_GT(highest, 0.8f * controller->jumpHeight);
    const float slid = DistanceWhile([&] { controller->Slide(); }, [&] { return controller->isSliding(); });
    EXPECT_GE(slid, 2 * controller->slideLength);
    EXPECT_LE(slid, 2 * controller->slideLength + step + 1e-3f);
}

TEST_F(CharacterInputControllerTest, ANewRunStartsNeitherSlidingNorJumpingWithTheFullBox) {
    StartRun();
    // Copies taken before the slide changes the box; the next run is compared with them.
    const Vector3 size = body->collider()->size, center = body->collider()->center;
    controller->Slide();
    ASSERT_NE(body->collider()->size, size);
    // The run ends in mid-slide, so the slide never gets to finish by itself and the next start
    // has to restore the box.
    track->End();
    Frames(1);
    StartRun();
    EXPECT_FALSE(controller->isSliding());
    EXPECT_FALSE(controller->isJumping());
    EXPECT_EQ(body->collider()->size, size);
    EXPECT_EQ(body->collider()->center, center);
}

TEST_F(CharacterInputControllerTest, APowerUpOfARunningKindRestartsItAndIsDiscarded) {
    StartRun();
    auto lifeTemplate = GameObject::CreateTemplate("Life");
    lifeTemplate->AddComponent<ExtraLife>()->duration = 5;
    auto* first = Instantiate(*lifeTemplate->GetComponent<ExtraLife>());
    // Held by a Ref because this copy is destroyed during the test, and the Ref then reads null.
    Ref<ExtraLife> second = Instantiate(*lifeTemplate->GetComponent<ExtraLife>());
    controller->SetCurrentLife(1);
    controller->UseConsumable(first);
    EXPECT_EQ(controller->currentLife(), 2);
    // Gives the first one some active time; without it the reset to 0 below would show nothing.
    first->Tick(controller);
    ASSERT_GT(first->timeActive(), 0.0f);
    // The running one starts its time again and the newcomer's own effect is not applied: lives
    // went from 1 to 2 with the first and stay at 2.
    controller->UseConsumable(second.get());
    EXPECT_EQ(first->timeActive(), 0.0f);
    EXPECT_EQ(controller->currentLife(), 2);
    ASSERT_EQ(controller->consumables().size(), 1u);
    Frames(1);
    EXPECT_EQ(second.get(), nullptr);
    controller->UseInventory();  // nothing held: nothing happens
    EXPECT_EQ(controller->consumables().size(), 1u);
}

TEST_F(CharacterInputControllerTest, TheShadowLiesOnTheGroundOrOnTheObstacleBelow) {
    track->invincible = true;
    StartRun();
    Frames(1);
    const Vector3 bodyPos = body->transform()->position();
    EXPECT_EQ(controller->blobShadow->transform()->position(),
              Vector3(bodyPos.x, CharacterInputController::k_ShadowGroundOffset, bodyPos.z));
    GameObject* crate = GameObject::Create("Crate");
    RunWorldContent::AddBox(crate, Vector3(1, 0.5f, 1), LayerMask::k_Obstacle);
    // The crate's top is at -0.6 + 0.5 = -0.1, below the ground height of 0, so a shadow still
    // placed by the ground would be 0.1 too high.
    crate->transform()->SetPosition(Vector3(bodyPos.x, -0.6f, bodyPos.z));
    Frames(1);
    EXPECT_NEAR(controller->blobShadow->transform()->position().y,
                -0.1f + CharacterInputController::k_ShadowGroundOffset, 1e-4f);
}

}  // namespace
}  // namespace trilane::test
