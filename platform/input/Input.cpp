/*
 * Forwards the game's touch and key queries to the InputSystem singleton, holding no state of its
 * own.
 */
#include "platform/input/Input.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/input/InputSystem.h"

namespace trilane {

int Input::touchCount() {
    InputSystem& s = InputSystem::Get();
    return s.touchesAllowed() ? s.tracker().count() : 0;
}

Touch Input::GetTouch(int index) {
    const int count = touchCount();
    // While the rigs block touches the count is 0, so even index 0 ends here and is logged.
    // Callers should check touchCount first.
    if (index < 0 || index >= count) {
        Debug::LogError("Input.GetTouch: index " + std::to_string(index) + " is out of range (touchCount is " +
                        std::to_string(count) + ")");
        return Touch{};
    }
    return InputSystem::Get().tracker().touch(index);
}

bool Input::GetKeyDown(KeyCode key) { return InputSystem::Get().keyDown(key); }

void Input::SimulateKeyDown(KeyCode key) { InputSystem::Get().QueueKeyDown(key); }

// Decided at compile time by the target platform.
bool Input::keysMakeSwipes() {
#if defined(__ANDROID__)
    return false;
#else
    return true;
#endif
}

}  // namespace trilane
