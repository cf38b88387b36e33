/*
 * Feeds hand-built SDL key events to InputEvents and steps frames until Input reports them as key
 * presses. A press shows only once the next frame has run and is gone a frame later, so each check
 * depends on the exact number of frames stepped before it.
 */
#include <SDL.h>

#include "platform/EngineTestSupport.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvents.h"

namespace trilane::test {
namespace {

using InputKeyTest = EngineTest;

TEST_F(InputKeyTest, EscapeReadsAsDownForOneFrame) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(InputEvents::Feed(e));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));  // settles in the next input stage
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputKeyTest, BackButtonAndSimulatedPressCountAsEscape) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_AC_BACK;
    InputEvents::Feed(e);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // Queued while the back button's press still reads as down. That press ends with the next
    // frame, so the second true can only come from this call.
    Input::SimulateKeyDown(KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    e.key.repeat = 1;
    EXPECT_FALSE(InputEvents::Feed(e));  // a held key presses once
}

}  // namespace
}  // namespace trilane::test
