/*
 * Passes each call to the one scripted() timeline that InputSystem owns, creating that system on
 * first use.
 */
#include "platform/input/ScriptedTouches.h"

#include "platform/input/InputSystem.h"

namespace trilane {

// False means that the queue had no room and that none of the swipe was queued.
bool ScriptedTouches::Swipe(const Vector2& from, const Vector2& to, int frames, int finger) {
    return InputSystem::Get().scripted().Swipe(from, to, frames, finger);
}
bool ScriptedTouches::Tap(const Vector2& position, int finger) {
    return InputSystem::Get().scripted().Tap(position, finger);
}
bool ScriptedTouches::Press(const Vector2& position, int finger) {
    return InputSystem::Get().scripted().Press(position, finger);
}
bool ScriptedTouches::MoveTo(const Vector2& position, int finger) {
    return InputSystem::Get().scripted().MoveTo(position, finger);
}
bool ScriptedTouches::Release(int finger) { return InputSystem::Get().scripted().Release(finger); }
bool ScriptedTouches::Wait(int frames) { return InputSystem::Get().scripted().Wait(frames); }
int ScriptedTouches::pendingFrames() { return InputSystem::Get().scripted().pendingFrames(); }
// Empties this timeline only; swipes made from keys wait in a queue of their own.
void ScriptedTouches::Clear() { InputSystem::Get().scripted().Clear(); }

}  // namespace trilane
