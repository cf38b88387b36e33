/*
 * Hands made-up SDL events straight to WindowEvents::Handle and checks what comes out at the other
 * end: button clicks, touches, text edits, pause callbacks and the quit flag. Clicks, edits and
 * pauses are checked right after Handle, whereas touches and key presses are read from Input after
 * a frame has run. Application's quit flag outlives the fixture's objects, so the test that sets
 * it also clears it.
 */
#include <SDL.h>

#include "platform/MouseEvents.h"
#include "platform/UiTestSupport.h"
#include "platform/input/Input.h"
#include "platform/input/WindowEvents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace trilane::test {
namespace {

class PauseProbe final : public Component {
    TRILANE_COMPONENT(PauseProbe)
public:
    // The conditional picks one of the two counters and the increment applies to it, so pauses and
    // resumes are counted apart.
    void OnApplicationPause(bool paused) override { (paused ? pauses : resumes)++; }
    int pauses = 0, resumes = 0;
};

class WindowEventsTest : public UiTest {
protected:
    static SDL_Event WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    WindowEvents events{nullptr};
};

TEST_F(WindowEventsTest, MouseClickReachesTheButtonUnderIt) {
    Canvas* canvas = UI::CreateCanvas("Canvas");
    GameObject* go = Box("Button", canvas->transform(), 100, 100, 400, 200);
    go->AddComponent<Image>();
    int clicks = 0;
    go->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // SDL counts y down from the top edge, while the box is placed from the bottom, so a point 200
    // up has to be turned round to land on the button.
    const int yFromTop = Screen::height() - 200;
    events.Handle(MouseEvent(SDL_MOUSEBUTTONDOWN, 300, yFromTop));
    // A move of two pixels between press and release must not cost the click.
    events.Handle(MouseEvent(SDL_MOUSEMOTION, 302, yFromTop));
    events.Handle(MouseEvent(SDL_MOUSEBUTTONUP, 302, yFromTop));
    EXPECT_EQ(clicks, 1);
    events.Handle(MouseEvent(SDL_MOUSEBUTTONDOWN, 900, 100));
    events.Handle(MouseEvent(SDL_MOUSEBUTTONUP, 900, 100));
    EXPECT_EQ(clicks, 1);
}

// Pressing a button and dragging off it a little is a click, never also a swipe of the runner;
// the same drag on open ground is a touch.
TEST_F(WindowEventsTest, APressOnAButtonMakesNoTouchWhileOneElsewhereDoes) {
    Canvas* canvas = UI::CreateCanvas("Canvas");
    GameObject* go = Box("Pause", canvas->transform(), 100, 100, 400, 200);
    go->AddComponent<Image>();
    int clicks = 0;
    go->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    int touchFrames = 0;
    // Runs a frame after each of the three events and adds up the touches seen, so a touch present
    // throughout counts 3 and a press kept by the button counts 0.
    const auto drag = [&](int x, int yFromTop) {
        events.Handle(MouseEvent(SDL_MOUSEBUTTONDOWN, x, yFromTop));
        Frames(1);
        touchFrames += Input::touchCount();
        events.Handle(MouseEvent(SDL_MOUSEMOTION, x + 60, yFromTop));
        Frames(1);
        touchFrames += Input::touchCount();
        events.Handle(MouseEvent(SDL_MOUSEBUTTONUP, x + 60, yFromTop));
        Frames(1);
        touchFrames += Input::touchCount();
    };
    drag(300, Screen::height() - 200);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(touchFrames, 0);
    drag(900, 100);
    EXPECT_EQ(clicks, 1);
    // Press, move and release give one touch each: the frame after the release still reports the
    // touch that ended.
    EXPECT_EQ(touchFrames, 3);
}

TEST_F(WindowEventsTest, TypedTextBackspaceAndEnterEditTheFocusedField) {
    Canvas* canvas = UI::CreateCanvas("Canvas");
    GameObject* go = Box("Name", canvas->transform(), 100, 100, 600, 120);
    go->AddComponent<Image>();
    InputField* field = go->AddComponent<InputField>();
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
    // The field has to be focused first, as typed text goes to the focused field.
    field->ActivateInputField();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "Ann");
    events.Handle(text);
    // Letters typed into the name are no swipes.
    SDL_Event letter{};
    letter.type = SDL_KEYDOWN;
    letter.key.keysym.sym = SDLK_a;
    // A key press alone adds no text; that comes through SDL_TEXTINPUT. Had this one typed a
    // letter, the backspace below would leave "Ann" and not "An".
    events.Handle(letter);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    events.Handle(key);
    EXPECT_EQ(field->text(), "An");
    // Enter ends the edit: the listener gets the final text and the field loses focus.
    key.key.keysym.sym = SDLK_RETURN;
    events.Handle(key);
    EXPECT_EQ(ended, "An");
    EXPECT_FALSE(field->isFocused());
}

TEST_F(WindowEventsTest, MinimiseAndRestorePauseOnce) {
    PauseProbe* probe = GameObject::Create("Probe")->AddComponent<PauseProbe>();
    events.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    // The repeat must be swallowed: a second minimise while already paused may not call the
    // components again. The same goes for the second restore below.
    events.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(probe->pauses, 1);
    events.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    events.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(probe->resumes, 1);
}

TEST_F(WindowEventsTest, EscapeIsTheGamesBackKeyAndQuitEndsTheProgram) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    events.Handle(key);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    events.Handle(quit);
    EXPECT_TRUE(Application::isQuitting());
    // The flag is static, so without this later tests in the same process would start out
    // quitting.
    Application::ClearQuit();
}

}  // namespace
}  // namespace trilane::test
