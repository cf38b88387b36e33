#pragma once
// Hands the window's SDL events to the engine between frames: every event to the touch layer
// (InputEvents), touch 0 or the left mouse button to the UI's EventSystem as pointer presses,
// moves and releases (screen pixels, origin bottom-left), typed text, Backspace and Enter to the
// focused input field, the window's drawable size to Screen, minimise / restore and the phone's
// background / foreground to Engine::SendApplicationPause, and closing to Application::Quit.
// Text input is switched on only while an input field has the focus (so that a phone shows its
// keyboard only then). The windowed backend's one event path; tests hand it made-up events.
// A null window reads window points as pixels. Main thread only; no allocation per frame.
#include <cstdint>

union SDL_Event;
struct SDL_Window;

namespace trilane {

class WindowEvents {
public:
    explicit WindowEvents(SDL_Window* window);
    ~WindowEvents();
    WindowEvents(const WindowEvents&) = delete;
    WindowEvents& operator=(const WindowEvents&) = delete;

    // Handles every pending event.
    void Pump();
    void Handle(const SDL_Event& e);
    // Sets Screen from the drawable size.
    void SyncScreenSize();

private:
    void Pointer(const SDL_Event& e);
    void Keys(const SDL_Event& e);
    void Window(const SDL_Event& e);
    void Pause(bool paused);
    void SyncTextInput();

    SDL_Window* m_Window;
    int64_t m_PointerFinger = -1;  // SDL finger id acting as the pointer, -1 none
    bool m_MouseDown = false;
    bool m_Paused = false;
    bool m_TextInput = false;
};

}  // namespace trilane
