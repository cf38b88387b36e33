/*
 * Checks tweens by stepping the engine a fixed number of frames, at 30 per second, and comparing
 * the target's values with ones worked out by hand. Tween calls start an animation on a transform
 * or a component, and the chained setters adjust its easing, start value, delay, clock and
 * completion callback. The cases cover exact arrival, destroyed targets, cancelling, a paused game
 * and chaining. The easing curves are tested on their own, without the engine fixture.
 */
#include <gtest/gtest.h>

#include "platform/EngineTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

namespace trilane::test {
namespace {

// Stands in for a UI canvas group: an alpha that a tween can drive.
class Fader : public Component {
    TRILANE_COMPONENT(Fader)
public:
    float alpha = 1.0f;
};

class TweenTest : public EngineTest {
protected:
    Transform* Make(const char* name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->transform();
    }
};

TEST_F(TweenTest, ReachesItsTargetExactlyOnItsLastFrameAndStops) {
    Transform* cam = Make("camera");
    cam->SetLocalPosition({0, 3, -2});
    int completed = 0;
    Tween::MoveLocalX(cam, 1.0f, 0.4f).SetOnComplete([&] { ++completed; });
    Frames(11);  // 0.4 s at 30 frames per second is 12 frames
    EXPECT_LT(cam->localPosition().x, 1.0f);
    // Eleven of twelve frames of linear movement give about 0.917.
    EXPECT_GT(cam->localPosition().x, 0.9f);
    EXPECT_TRUE(Tween::IsTweening(cam->gameObject()));
    Frames(1);
    // Compared exactly: the last step has to land on the target value itself, and y and z must be
    // untouched.
    EXPECT_EQ(cam->localPosition(), Vector3(1, 3, -2));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tween::activeCount(), 0);
    // Moved by hand after completion, to show that the finished tween no longer writes to it.
    cam->SetLocalPosition({5, 3, -2});
    Frames(5);
    EXPECT_EQ(cam->localPosition().x, 5.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, WorldXFollowsTheParentAndKeepsTheOtherAxes) {
    Transform* rig = Make("rig");
    rig->SetPosition({10, 0, 0});
    Transform* cam = Make("camera", rig);
    cam->SetLocalPosition({0, 2, 3});
    Tween::MoveX(cam, 11.0f, 0.2f).SetEase(Ease::OutQuad);
    Frames(3);  // half way in time: three quarters of the way eased
    // The tween runs in world x from 10 to 11, and OutQuad gives 0.75 at half time, hence 10.75.
    // The parent's offset of 10 must not be added twice.
    EXPECT_NEAR(cam->position().x, 10.75f, 1e-4f);
    Frames(3);
    EXPECT_EQ(cam->position(), Vector3(11, 2, 3));
}

TEST(TweenEasingTest, CurvesStartAtZeroEndAtOneAndBendAsNamed) {
    struct Case {
        Ease ease;
        float half;  // value at t = 0.5
        bool overshoots;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f, false},      {Ease::InQuad, 0.25f, false},      {Ease::OutQuad, 0.75f, false},
        {Ease::InOutQuad, 0.5f, false},   {Ease::OutBack, 1.0876975f, true}, {Ease::OutExpo, 0.96875f, false},
        {Ease::Spring, 1.1767767f, true},
    };
    for (const Case& c : cases) {
        // Both ends are compared exactly, since a tween that stops at 1 should rest on its target
        // without a rounding error.
        EXPECT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f) << static_cast<int>(c.ease);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f) << static_cast<int>(c.ease);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.half, 1e-5f) << static_cast<int>(c.ease);
        float peak = 0;
        // Samples the curve in steps of 0.01. Only the curves marked as overshooting may rise
        // above 1 on the way.
        for (int i = 0; i <= 100; ++i) peak = std::max(peak, Easing::Evaluate(c.ease, i / 100.0f));
        EXPECT_EQ(peak > 1.0f, c.overshoots) << static_cast<int>(c.ease);
    }
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
    Transform* t = Make("doomed");
    bool completed = false;
    Tween::Scale(t, Vector3(2), 0.5f).SetOnComplete([&] { completed = true; });
    auto* fader = GameObject::Create("panel")->AddComponent<Fader>();
    Tween::Alpha(fader, fader->alpha, 0.0f, 0.5f);
    Frames(2);
    Destroy(t->gameObject());
    Destroy(fader->gameObject());
    // Twice the 15 frames the tweens would need, so a late completion or an error from a lost
    // target would have shown.
    Frames(30);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tween::activeCount(), 0);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(TweenTest, CancelStopsEveryTweenOfTheObjectAndItsComponents) {
    GameObject* panel = GameObject::Create("panel");
    auto* fader = panel->AddComponent<Fader>();
    Transform* other = Make("other");
    bool completed = false;
    Tween::Alpha(fader, fader->alpha, 0.0f, 1.0f).SetOnComplete([&] { completed = true; });
    Tween::Scale(panel->transform(), Vector3(3), 1.0f);
    Tween::MoveLocalX(other, 4.0f, 0.1f);
    // These 0.1 s are the whole length of the other object's tween, but only a tenth of the two on
    // the panel.
    Frames(3);
    const float alphaThen = fader->alpha;
    // The count is 2 because the tween aimed at the fader component belongs to the panel as much
    // as the one on its transform.
    EXPECT_EQ(Tween::Cancel(panel), 2);
    Frames(40);
    EXPECT_EQ(fader->alpha, alphaThen);
    EXPECT_FALSE(completed);
    EXPECT_EQ(other->localPosition().x, 4.0f);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    Transform* scaled = Make("scaled");
    GameObject* popup = GameObject::Create("popup");
    auto* fader = popup->AddComponent<Fader>();
    fader->alpha = 0.3f;
    Time::SetTimeScale(0);
    Tween::MoveLocalX(scaled, 1.0f, 0.5f);
    // An entrance effect: alpha from 0, scale from the single start value 0.7.
    Tween::Alpha(fader, fader->alpha, 1.0f, 0.5f).SetFrom(0.0f).SetEase(Ease::OutExpo).SetUseUnscaledTime();
    Tween::Scale(popup->transform(), Vector3(1), 0.5f).SetFrom(0.7f).SetEase(Ease::Spring).SetUseUnscaledTime();
    // One frame is 1/30 s of a 0.5 s tween, so 1/15 of the way. Fourteen more complete it.
    Frames(1);
    EXPECT_NEAR(fader->alpha, Easing::Evaluate(Ease::OutExpo, 1.0f / 15.0f), 1e-5f) << "started from 0, not 0.3";
    Frames(14);
    EXPECT_EQ(fader->alpha, 1.0f);
    EXPECT_EQ(popup->transform()->localScale(), Vector3(1));
    EXPECT_EQ(scaled->localPosition().x, 0.0f);
    // The tween on scaled time is the one left: it is waiting, not finished or dropped.
    EXPECT_EQ(Tween::activeCount(), 1);
}

TEST_F(TweenTest, DelayedTweensReadTheirStartWhenTheyStartAndMayChain) {
    Transform* t = Make("mover");
    std::vector<float> seen;
    // The delay and the movement take 3 frames each. The callback then starts a second tween on
    // the same transform from inside the update.
    Tween::MoveLocalX(t, 2.0f, 0.1f).SetDelay(0.1f).SetOnComplete([&] {
        Tween::MoveLocalX(t, 0.0f, 0.1f).SetOnComplete([&] { seen.push_back(t->localPosition().x); });
    });
    Frames(1);
    t->SetLocalPosition({1, 0, 0});  // moved before the delay runs out: the tween starts from here
    Frames(2);
    EXPECT_NEAR(t->localPosition().x, 1.0f, 1e-4f);
    Frames(2);
    // Five frames in, the delay has used 3 and the movement 2 of its 3, so x is two thirds of the
    // way from 1 to 2.
    EXPECT_NEAR(t->localPosition().x, 1.0f + 2.0f / 3.0f, 1e-4f);
    Frames(1);
    // Exactly 2 also shows that the chained tween does not move the target in the frame that
    // creates it.
    EXPECT_EQ(t->localPosition().x, 2.0f);
    Frames(3);
    EXPECT_EQ(seen, std::vector<float>{0.0f});
}

}  // namespace
}  // namespace trilane::test
