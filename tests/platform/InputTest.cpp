/*
 * Drives touch input from scripts, from a bare TouchTracker and from raw SDL events, and checks
 * what a component reads through Input. Queued input shows up when the next frame runs, so the
 * tests queue something, step frames and then compare the recorder's phases, one entry per frame,
 * with the expected list. The screen size is shared state that decides how SDL coordinates map to
 * touch positions, so the fixture puts the default back after each test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EngineTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvents.h"
#include "platform/input/InputRig.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchTracker.h"

namespace trilane::test {
namespace {

const char* Name(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "stationary";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Canceled:
            return "canceled";
    }
    // Reached only by a value that matches none of the cases above.
    return "?";
}

// Writes down what the game would read each frame: touch 0's phase, or "none".
class TouchRecorder : public Component {
    TRILANE_COMPONENT(TouchRecorder)
public:
    // Gets an entry on every update, while touches grows only on frames that have one. The indices
    // drift apart after a "none": with began, none, stationary, the last phase is phases[2] but
    // its touch is touches[1].
    std::vector<std::string> phases;
    std::vector<Touch> touches;
    void Update() override {
        if (Input::touchCount() == 0) {
            phases.push_back("none");
            return;
        }
        const Touch t = Input::GetTouch(0);
        phases.push_back(Name(t.phase));
        touches.push_back(t);
    }
};

using Phases = std::vector<std::string>;

class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        recorder = GameObject::Create("recorder")->AddComponent<TouchRecorder>();
        Frames(1);  // the recorder starts
        // Drops whatever the starting frame wrote, so that index 0 is the first frame a test steps
        // itself.
        recorder->phases.clear();
    }
    void TearDown() override {
        Screen::SetResolution(Screen::k_DefaultWidth, Screen::k_DefaultHeight);
        EngineTest::TearDown();
    }
    TouchRecorder* recorder = nullptr;
};

TEST_F(InputTest, ScriptedSwipeBeginsMovesAndEndsOnSuccessiveFrames) {
    ASSERT_TRUE(ScriptedTouches::Swipe({100, 500}, {400, 500}));
    Frames(4);
    EXPECT_EQ(recorder->phases, (Phases{"began", "moved", "ended", "none"}));
    ASSERT_EQ(recorder->touches.size(), 3u);
    EXPECT_EQ(recorder->touches[0].position, Vector2(100, 500));
    EXPECT_EQ(recorder->touches[1].position, Vector2(400, 500));
    // The swipe covers its whole distance in one move frame: 400 - 100 = 300 on x.
    EXPECT_EQ(recorder->touches[1].deltaPosition, Vector2(300, 0));
    EXPECT_EQ(recorder->touches[2].fingerId, 0);
}

TEST_F(InputTest, ScriptsQueueGesturesOneAfterAnother) {
    ScriptedTouches::Tap({10, 10});
    ScriptedTouches::Press({20, 20});
    ScriptedTouches::Wait(1);
    ScriptedTouches::MoveTo({30, 20});
    ScriptedTouches::Release();
    // The tap takes two frames, and the press, the wait, the move and the release one each: 2 + 1
    // + 1 + 1 + 1 = 6. The seventh frame below shows the finger gone.
    EXPECT_EQ(ScriptedTouches::pendingFrames(), 6);
    Frames(7);
    EXPECT_EQ(recorder->phases, (Phases{"began", "ended", "began", "stationary", "moved", "ended", "none"}));
}

TEST_F(InputTest, TrackerShowsAPressAndReleaseBetweenFramesOnTwoFrames) {
    TouchTracker t;
    t.Press(1, {5, 5});
    t.Press(2, {9, 9});
    // Arrives before any Advance has shown the press. The tracker holds the end back for the
    // second Advance, so a quick tap is still seen to begin, and the new position (6, 5) is
    // checked with that ended phase.
    t.Release(1, {6, 5});
    t.Advance();
    ASSERT_EQ(t.count(), 2);
    EXPECT_EQ(t.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(t.touch(0).fingerId, 0);
    EXPECT_EQ(t.touch(1).fingerId, 1);
    t.Advance();
    EXPECT_EQ(t.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(t.touch(0).position, Vector2(6, 5));
    EXPECT_EQ(t.touch(1).phase, TouchPhase::Stationary);
    t.Press(3, {1, 1});  // finger 0 is free again once its end has been shown
    t.Advance();
    ASSERT_EQ(t.count(), 2);
    // A touch's index is not its finger id: the new touch is listed second, after finger 1, yet
    // takes the freed id 0.
    EXPECT_EQ(t.touch(1).fingerId, 0);
    t.CancelAll();
    t.Advance();
    EXPECT_EQ(t.touch(0).phase, TouchPhase::Canceled);
    // A canceled touch is shown for one Advance, like an ended one, and then leaves the list.
    t.Advance();
    EXPECT_EQ(t.count(), 0);
}

TEST_F(InputTest, DisabledRigHidesTouches) {
    GameObject* rigObject = GameObject::Create("rig");
    auto* rig = rigObject->AddComponent<InputRig>();
    EXPECT_EQ(InputRig::Find(), rig);
    // This finger is never lifted. It stays down while the rig hides it, so it comes back as
    // stationary and not as a second began.
    ScriptedTouches::Press({50, 50});
    Frames(1);
    rig->SetEnabled(false);
    Frames(1);
    rig->SetEnabled(true);
    Frames(1);
    rigObject->SetActive(false);
    Frames(1);
    // Destroying the rig does not free the touches at once: the first frame after it still records
    // "none", and only the second shows the finger again.
    Destroy(rigObject);
    Frames(2);  // no rig at all: touches flow
    EXPECT_EQ(recorder->phases, (Phases{"began", "none", "stationary", "none", "none", "stationary"}));
    EXPECT_EQ(InputRig::Find(), nullptr);
}

TEST_F(InputTest, ResetLiftsFingersAndDropsScripts) {
    ScriptedTouches::Press({50, 50});
    Frames(2);
    // Leaves five frames pending, three of waiting and two for the tap, with the finger still
    // down, so both zeros below are the work of Reset.
    ScriptedTouches::Wait(3);
    ScriptedTouches::Tap({1, 1});
    Engine::Get().Reset();
    EXPECT_EQ(ScriptedTouches::pendingFrames(), 0);
    Engine::Get().Step(1.0f / 30);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, BadRequestsAreLogged) {
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_TRUE(log.Contains("index 0 is out of range", LogType::Error));
    // Takes up so much of the script's room that the swipe after it is refused, which the false
    // result and the log both show.
    EXPECT_TRUE(ScriptedTouches::Wait(250));
    EXPECT_FALSE(ScriptedTouches::Swipe({0, 0}, {1, 1}, 10));
    EXPECT_TRUE(log.Contains("no room for a swipe", LogType::Error));
    Screen::SetResolution(0, 10);
    // A refused size changes nothing, so the width is still the default.
    EXPECT_EQ(Screen::width(), Screen::k_DefaultWidth);
    EXPECT_TRUE(log.Contains("refusing a screen of 0x10", LogType::Error));
}

// Builds a left-button event at window coordinates, which SDL counts from the top-left corner. The
// which argument names the mouse; SDL_TOUCH_MOUSEID there marks an event that SDL made from a
// touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST_F(InputTest, MouseIsTouchZeroWithTheOriginAtTheBottomLeft) {
    Screen::SetResolution(1080, 1920);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.state = SDL_BUTTON_LMASK;
    motion.motion.x = 300;
    motion.motion.y = 1900;
    EXPECT_TRUE(InputEvents::Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 1820)));
    // A mouse event made from a touch is turned down, since the finger already arrives through its
    // own events and would count twice.
    EXPECT_FALSE(InputEvents::Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID)));
    Frames(1);
    EXPECT_TRUE(InputEvents::Feed(motion));
    Frames(1);
    EXPECT_TRUE(InputEvents::Feed(MouseButton(SDL_MOUSEBUTTONUP, 300, 1900)));
    Frames(2);
    EXPECT_EQ(recorder->phases, (Phases{"began", "moved", "ended", "none"}));
    // The y axis is flipped against the height of 1920: 1920 - 1820 = 100 here, and 1920 - 1900 =
    // 20 for the drag.
    EXPECT_EQ(recorder->touches[0].position, Vector2(100, 100));
    EXPECT_EQ(recorder->touches[1].position, Vector2(300, 20));
}

TEST_F(InputTest, FingersAndKeysBecomeTouches) {
    Screen::SetResolution(1000, 2000);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    InputEvents::Feed(finger);
    Frames(1);
    finger.type = SDL_FINGERUP;
    InputEvents::Feed(finger);
    Frames(1);
    ASSERT_EQ(recorder->touches.size(), 2u);
    // SDL gives finger positions as fractions of the window, from the top: 0.25 * 1000 = 250 and
    // (1 - 0.75) * 2000 = 500.
    EXPECT_EQ(recorder->touches[0].position, Vector2(250, 500));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    EXPECT_TRUE(InputEvents::Feed(key));
    key.key.keysym.sym = SDLK_q;
    EXPECT_FALSE(InputEvents::Feed(key));
    Frames(3);
    EXPECT_EQ(recorder->phases, (Phases{"began", "ended", "began", "moved", "ended"}));
    // Entries 0 and 1 belong to the finger. The A key plays a swipe that begins at the screen's
    // centre and moves 100 pixels to the left.
    EXPECT_EQ(recorder->touches[2].position, Vector2(500, 1000));
    EXPECT_EQ(recorder->touches[3].position, Vector2(400, 1000));

    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 540;
    resize.window.data2 = 960;
    InputEvents::Feed(resize);
    // The new size applies as soon as the event is fed, with no frame in between.
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
}

}  // namespace
}  // namespace trilane::test
