/*
 * Translates SDL events into touches, queued keys and key swipes for InputSystem. Feed picks the
 * handler by event type and converts finger and mouse positions to screen pixels. Press, Move and
 * Release then ask the shared Claims whether the interface holds that pointer, and pass it to the
 * touch tracker only if not. The claim is decided at the press and lasts until the release, so the
 * three must see the same key for one pointer.
 */
#include "platform/input/InputEvents.h"

#include <SDL.h>

#include <algorithm>
#include <array>

#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"

namespace trilane {
namespace {

// The source sits in the upper 32 bits and the pointer's id in the lower; the mouse is a single
// pointer, so its id stays 0.
constexpr TouchTracker::SourceKey k_MouseKey = static_cast<uint64_t>(InputSystem::k_MouseSource) << 32;

TouchTracker::SourceKey FingerKey(SDL_FingerID id) {
    // The id is cut to 32 bits so that it cannot spill into the source half.
    return (static_cast<uint64_t>(InputSystem::k_FingerSource) << 32) | static_cast<uint32_t>(id);
}

// Window coordinates (points, origin top-left) to screen pixels (origin bottom-left).
Vector2 FromWindow(uint32_t windowId, int x, int y) {
    const float sw = static_cast<float>(Screen::width());
    const float sh = static_cast<float>(Screen::height());
    int ww = 0, wh = 0;
    // An unknown window leaves the size at 0, and the ratios below then fall back to 1 instead of
    // dividing by zero.
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &ww, &wh);
    const float sx = ww > 0 ? sw / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? sh / static_cast<float>(wh) : 1.0f;
    // Scales from points to pixels and flips y: in an 800x600 window on a 1600x1200 screen,
    // (100,50) becomes (200,1100).
    return Vector2(static_cast<float>(x) * sx, sh - static_cast<float>(y) * sy);
}

// Finger coordinates are 0..1 across the window, origin top-left.
Vector2 FromNormalized(float x, float y) {
    // On a 1000x2000 screen, (0.25,0.25) becomes (250,1500).
    return Vector2(x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height()));
}

// Returns false for a key that steers nothing, so Feed reports the event as unused.
bool KeySwipe(SDL_Keycode key) {
    Vector2 dir(0.0f);
    switch (key) {
        case SDLK_LEFT:
        case SDLK_a:
            dir = {-1, 0};
            break;
        case SDLK_RIGHT:
        case SDLK_d:
            dir = {1, 0};
            break;
        case SDLK_UP:
        case SDLK_w:
            dir = {0, 1};
            break;
        case SDLK_DOWN:
        case SDLK_s:
            dir = {0, -1};
            break;
        default:
            return false;
    }
    const Vector2 centre(Screen::width() * 0.5f, Screen::height() * 0.5f);
    // Vertical swipes use the width-based length too, so all four directions travel equally far: a
    // gesture width of 1000 gives 100 pixels.
    const float length = Screen::gestureWidth() * InputEvents::k_KeySwipeFraction;
    InputSystem::Get().keySwipes().Swipe(centre, centre + dir * length, 1);
    return true;
}

// The presses the interface holds until their release; more fingers than this at once on
// buttons are not a case a phone meets.
struct Claims {
    InputEvents::HitTest hitTest = nullptr;
    InputEvents::TakesText takesText = nullptr;
    // Only the first count entries are live; what lies behind them is left over and must not be
    // read.
    std::array<TouchTracker::SourceKey, 10> keys{};
    size_t count = 0;

    bool Holds(TouchTracker::SourceKey key) const {
        return std::find(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(count), key) !=
               keys.begin() + static_cast<std::ptrdiff_t>(count);
    }
    // On a press: whether the interface takes it.
    bool Claim(TouchTracker::SourceKey key, Vector2 position) {
        // The null and capacity checks come before the call to hitTest. With all ten slots taken,
        // a further press is not claimed and becomes a touch.
        if (!hitTest || count == keys.size() || !hitTest(position)) return false;
        keys[count++] = key;
        return true;
    }
    // On a release: whether the interface held the press, which it lets go now.
    bool Release(TouchTracker::SourceKey key) {
        const auto end = keys.begin() + static_cast<std::ptrdiff_t>(count);
        // The last live key fills the gap, as order does not matter here: releasing A from A B C
        // leaves C B.
        const auto it = std::find(keys.begin(), end, key);
        if (it == end) return false;
        *it = keys[--count];
        return true;
    }
};

Claims& claims() {
    static Claims c;
    return c;
}

// Dropping the old claim first keeps a key to one slot; otherwise a second press could fill two,
// and the single release would free only one.
void Press(TouchTracker::SourceKey key, Vector2 position) {
    // A finger that went down twice without an up in between starts over.
    claims().Release(key);
    if (!claims().Claim(key, position)) InputSystem::Get().tracker().Press(key, position);
}

void Move(TouchTracker::SourceKey key, Vector2 position) {
    // Looks at the claim and not at the position, so a touch that slides onto a button stays a
    // touch, and a claimed press that slides off stays the interface's.
    if (!claims().Holds(key)) InputSystem::Get().tracker().Move(key, position);
}

void Release(TouchTracker::SourceKey key, Vector2 position) {
    // A claimed press was kept from the tracker, so its release must be kept from it too.
    if (!claims().Release(key)) InputSystem::Get().tracker().Release(key, position);
}

bool Window(const SDL_WindowEvent& w) {
    // SDL sends this event for size changes made by the program as well as by the user, with the
    // new width and height in data1 and data2.
    if (w.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        Screen::SetResolution(w.data1, w.data2);
        return true;
    }
    if (w.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The button may come up while another window has the focus, and the press would then stay
        // down. It lives either in the tracker or in the claims, so both are cleared.
        InputSystem::Get().tracker().Cancel(k_MouseKey);
        claims().Release(k_MouseKey);
        return true;
    }
    return false;
}

}  // namespace

void InputEvents::SetInterfaceHitTest(HitTest hitTest, TakesText takesText) {
    claims().hitTest = hitTest;
    claims().takesText = takesText;
}

// The two callbacks stay set; only the held presses are dropped.
void InputEvents::Reset() { claims().count = 0; }

bool InputEvents::Feed(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
            Press(FingerKey(e.tfinger.fingerId), FromNormalized(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            Move(FingerKey(e.tfinger.fingerId), FromNormalized(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERUP:
            Release(FingerKey(e.tfinger.fingerId), FromNormalized(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            Press(k_MouseKey, FromWindow(e.button.windowID, e.button.x, e.button.y));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            Release(k_MouseKey, FromWindow(e.button.windowID, e.button.x, e.button.y));
            return true;
        case SDL_MOUSEMOTION:
            // Motion without the left button held is mere hovering and must not move a touch.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return false;
            Move(k_MouseKey, FromWindow(e.motion.windowID, e.motion.x, e.motion.y));
            return true;
        case SDL_KEYDOWN:
            // A key held down repeats its event, which would otherwise start a new swipe each
            // time.
            if (e.key.repeat != 0) return false;
            // Handled before the typed-text check, so Escape and the back button still work while
            // the interface takes text.
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                InputSystem::Get().QueueKeyDown(KeyCode::Escape);
                return true;
            }
            if (claims().takesText && claims().takesText()) return false;
            return KeySwipe(e.key.keysym.sym);
        case SDL_WINDOWEVENT:
            return Window(e.window);
        default:
            return false;
    }
}

}  // namespace trilane
