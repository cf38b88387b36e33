/*
 * Sorts SDL events by type and passes them on, converting pointer positions to screen pixels on
 * the way. Pump drains the queue through Handle and then matches SDL's text input to the UI focus.
 * The members remember what has already been reported (mouse press, pointer finger, pause, text
 * input), so that releases pair with presses and repeated states are not sent twice.
 */
#include "platform/input/WindowEvents.h"

#include <SDL.h>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/InputEvents.h"
#include "platform/ui/EventSystem.h"

namespace trilane {
namespace {

// Window points (origin top-left) to screen pixels (origin bottom-left).
Vector2 FromWindow(SDL_Window* window, int x, int y) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    // Window points and screen pixels differ on high-density displays. With a window of 800x600
    // points and a screen of 1600x1200, the point (100, 50) becomes (200, 1100). An unknown window
    // size gives a scale of 1.
    const float sx = ww > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(Screen::height()) / static_cast<float>(wh) : 1.0f;
    return Vector2(static_cast<float>(x) * sx, static_cast<float>(Screen::height()) - static_cast<float>(y) * sy);
}

// Finger positions are 0..1 across the window, origin top-left.
Vector2 FromFinger(float x, float y) {
    // On a 1000x2000 screen the finger position (0.25, 0.25) becomes (250, 1500).
    return Vector2(x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height()));
}

}  // namespace

WindowEvents::WindowEvents(SDL_Window* window) : m_Window(window) {
    // SDL starts with text input on; the game wants it only while a field has the focus.
    SDL_StopTextInput();
    // Done before any event is handled, since the pointer conversions read Screen's size.
    SyncScreenSize();
    InputEvents::Reset();
    InputEvents::SetInterfaceHitTest(&EventSystem::IsPointerOverInteractable,
                                     [] { return EventSystem::focused() != nullptr; });
}

WindowEvents::~WindowEvents() {
    // The hit tests are registered statically, so they would otherwise stay in place after this
    // object is gone.
    InputEvents::SetInterfaceHitTest(nullptr, nullptr);
    InputEvents::Reset();
}

void WindowEvents::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    // Runs after the whole queue, so focus that moves several times in one batch switches text
    // input at most once. Handle on its own does not do this.
    SyncTextInput();
}

void WindowEvents::Handle(const SDL_Event& e) {
    // The touch layer gets the event before EventSystem acts on it, whatever the switch below does
    // with it.
    InputEvents::Feed(e);
    switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_APP_DIDENTERBACKGROUND:
            Pause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Pause(false);
            break;
        case SDL_WINDOWEVENT:
            Window(e);
            break;
        case SDL_TEXTINPUT:
            EventSystem::TextInput(e.text.text);
            break;
        case SDL_KEYDOWN:
            Keys(e);
            break;
        default:
            Pointer(e);
            break;
    }
}

void WindowEvents::Window(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            SyncScreenSize();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            Pause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            Pause(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The button may come up while another window has the focus, so the press ends here,
            // at a point outside the screen. A button release that still arrives later is ignored
            // because m_MouseDown is false.
            if (m_MouseDown) EventSystem::PointerUp(Vector2(-1.0f));
            m_MouseDown = false;
            break;
        default:
            break;
    }
}

void WindowEvents::Keys(const SDL_Event& e) {
    if (!EventSystem::focused()) return;
    const SDL_Keycode key = e.key.keysym.sym;
    // SDL repeats key-down events while a key is held, so holding Backspace keeps deleting.
    if (key == SDLK_BACKSPACE) EventSystem::Backspace();
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) EventSystem::Submit();
}

void WindowEvents::Pointer(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report touches as mouse events under this id; without the check one tap
            // would press twice, once here and once as a finger.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            m_MouseDown = true;
            EventSystem::PointerDown(FromWindow(m_Window, e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !m_MouseDown) return;
            EventSystem::PointerMove(FromWindow(m_Window, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m_MouseDown) return;
            m_MouseDown = false;
            EventSystem::PointerUp(FromWindow(m_Window, e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
            // The first finger down is the pointer until it lifts. Others are ignored meanwhile,
            // and one still down afterwards does not take over.
            if (m_PointerFinger >= 0) return;
            m_PointerFinger = e.tfinger.fingerId;
            EventSystem::PointerDown(FromFinger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (e.tfinger.fingerId == m_PointerFinger) EventSystem::PointerMove(FromFinger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (e.tfinger.fingerId != m_PointerFinger) return;
            m_PointerFinger = -1;
            EventSystem::PointerUp(FromFinger(e.tfinger.x, e.tfinger.y));
            break;
        default:
            break;
    }
}

void WindowEvents::Pause(bool paused) {
    // Minimising and going to the background share one flag: if both arrive, the engine hears one
    // pause, and the first event that resumes ends it.
    if (paused == m_Paused) return;
    m_Paused = paused;
    Engine::Get().SendApplicationPause(paused);
}

void WindowEvents::SyncScreenSize() {
    if (!m_Window) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_Window, &w, &h);
    // Falls back to the window size when there is no drawable size; if that is empty too, Screen
    // keeps its last resolution.
    if (w <= 0 || h <= 0) SDL_GetWindowSize(m_Window, &w, &h);
    if (w > 0 && h > 0) Screen::SetResolution(w, h);
}

void WindowEvents::SyncTextInput() {
    const bool want = EventSystem::focused() != nullptr;
    // m_TextInput starts false, which matches the stop in the constructor, so SDL is called only
    // on a change.
    if (want == m_TextInput) return;
    m_TextInput = want;
    if (want)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace trilane
