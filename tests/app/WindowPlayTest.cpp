// The game as a player meets it in the window: uneven frame times, clamped as the window clamps
// them, and the mouse clicking buttons through the window's own event path.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "game/character/CharacterInputController.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameOverState.h"
#include "game/flow/LoadoutState.h"
#include "game/track/TrackManager.h"
#include "platform/MouseEvents.h"
#include "platform/ads/LocalAdSdk.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/input/WindowEvents.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/UI.h"
#include "scenes/ShippedGameFixture.h"

namespace trilane::test {
namespace {

// A busy desktop: mostly vsync, now and then a slow frame, once in a while a stall the window
// clamps to a tenth of a second.
constexpr float k_FrameTimes[] = {0.016f, 0.017f, 0.033f, 0.016f, 0.05f, 0.016f, 0.1f, 0.021f, 0.016f, 0.008f};
// A track that has turned away from the world's z axis where a runner left alone in the centre
// lane meets its end.
constexpr int k_TurningSeed = 1;

class WindowPlayTest : public ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        Screen::SetResolution(540, 960);
        ASSERT_TRUE(SceneManager::LoadSceneImmediate("main"));
        manager = GameManager::instance();
        ASSERT_TRUE(manager);
        track = FindObjectOfType<TrackManager>(true);
        ASSERT_TRUE(track);
    }

    void Frame() {
        const float dt = k_FrameTimes[m_Frame++ % std::size(k_FrameTimes)];
        m_Realtime += dt;
        Engine::Get().Step(dt, m_Realtime);
    }
    // Frames until the named state is on top, at most seconds of them; whether it came.
    bool PlayUntilState(const char* name, float seconds) {
        const float end = m_Realtime + seconds;
        while (m_Realtime < end && manager->topState()->GetName() != name) Frame();
        return manager->topState()->GetName() == name;
    }
    // A left click on the button's centre, pressed and released on frames of their own, as the
    // window's event pump hands them over between frames.
    void Click(const Button* button) {
        ASSERT_TRUE(button && button->gameObject()->activeInHierarchy());
        const RectTransform* rect = UI::RectOf(button);
        const Vector2 at = rect->canvas()->CanvasToScreen(rect->worldRect().center());
        const int x = static_cast<int>(at.x), yFromTop = Screen::height() - static_cast<int>(at.y);
        m_Events.Handle(MouseEvent(SDL_MOUSEBUTTONDOWN, x, yFromTop));
        Frame();
        m_Events.Handle(MouseEvent(SDL_MOUSEBUTTONUP, x, yFromTop));
        Frame();
    }
    Transform* runner() const { return track->characterController->transform(); }
    static Vector3 Flat(const Vector3& v) { return glm::normalize(Vector3(v.x, 0.0f, v.z)); }

    // The camera faces the way the runner runs, and the runner stands in the middle of its view.
    void ExpectCameraOnRunner(const char* when) {
        const Camera* camera = Camera::main();
        ASSERT_TRUE(camera) << when;
        Vector3 point;
        Quaternion along;
        track->currentSegment()->GetPointAtInWorldUnit(track->currentSegmentDistance(), point, along);
        const Vector3 ahead = Flat(along * Vector3(0, 0, 1));
        const Vector3 looking = Flat(camera->transform()->rotation() * Vector3(0, 0, 1));
        EXPECT_GT(glm::dot(ahead, looking), std::cos(glm::radians(2.0f))) << when;
        const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
        const Vector3 seen = camera->WorldToViewportPoint(runner()->position(), aspect);
        EXPECT_GT(seen.z, 0.0f) << when;
        EXPECT_NEAR(seen.x, 0.5f, 0.05f) << when;
    }

    GameManager* manager = nullptr;
    TrackManager* track = nullptr;

private:
    WindowEvents m_Events{nullptr};
    size_t m_Frame = 0;
    float m_Realtime = 0;
};

// The runner dies facing the way the track had turned; the next run starts on a fresh track along
// the world's z axis, and the camera that rides with the runner must look down it, whichever way
// the player leaves the game-over screen.
TEST_F(WindowPlayTest, AfterARunEndsInATurnTheNextRunsCameraLooksAlongTheTrackAtTheRunner) {
    ASSERT_LT(FramesUntilLoaded(), 30);
    Frame();
    track->SetTrackSeed(k_TurningSeed);
    auto* loadout = dynamic_cast<LoadoutState*>(manager->topState());
    ASSERT_TRUE(loadout);
    Click(loadout->runButton.get());
    for (const char* way : {"run again", "loadout"}) {
        SCOPED_TRACE(way);
        ASSERT_EQ(manager->topState()->GetName(), "Game");
        ASSERT_TRUE(PlayUntilState("GameOver", 120.0f)) << "a runner left alone meets an obstacle";
        const Vector3 heading = runner()->rotation() * Vector3(0, 0, 1);
        ASSERT_GT(std::fabs(heading.x), 0.1f) << "the seed no longer ends the run in a turn";
        const GameOverState* over = GameOverState::Instance();
        // The test ad shown on entering the game-over screen is closed first, as a player would.
        for (int i = 0; i < 3; ++i) Frame();
        if (const TestAdOverlay* ad = TestAdOverlay::Showing()) Click(ad->closeButton.get());
        Frame();
        if (way == std::string_view("run again")) {
            Click(over->runAgainButton.get());
        } else {
            Click(over->loadoutButton.get());
            ASSERT_EQ(manager->topState(), loadout);
            Frame();
            if (const TestAdOverlay* ad = TestAdOverlay::Showing()) Click(ad->closeButton.get());
            // GO waits a frame for the loadout to see that the content is there.
            for (int i = 0; i < 10 && !loadout->runButton->IsInteractable(); ++i) Frame();
            Click(loadout->runButton.get());
        }
        ASSERT_EQ(manager->topState()->GetName(), "Game");
        ExpectCameraOnRunner("during the countdown");
        // The test ad asked for on the way into the run holds the game until it is closed.
        for (int i = 0; i < 600 && !track->isMoving(); ++i) {
            if (const TestAdOverlay* ad = TestAdOverlay::Showing()) Click(ad->closeButton.get());
            Frame();
        }
        ASSERT_TRUE(track->isMoving());
        for (int i = 0; i < 30; ++i) Frame();
        ExpectCameraOnRunner("running");
    }
}

}  // namespace
}  // namespace trilane::test
