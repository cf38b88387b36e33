/*
 * Owns the input state and settles it once per frame. Between frames, sources feed the tracker,
 * the swipe scripts and the queued key bits; BeginFrame, hooked to the engine's input stage, turns
 * these into what the game reads. Registered rigs only decide whether touches are let through.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputRig.h"
#include "platform/input/InputTape.h"

namespace trilane {

InputSystem& InputSystem::Get() {
    static InputSystem system;
    return system;
}

InputSystem::InputSystem() {
    m_Rigs.reserve(4);
    Engine::Get().AddHook(FrameStage::Input, [] { InputSystem::Get().BeginFrame(); });
}

// Every entry point comes through here, so a reset is noticed before anything is queued anew.
void InputSystem::NoticeReset() {
    const uint64_t resets = Engine::Get().resetCount();
    // The rigs are left alone here, since they leave the list through RemoveRig.
    if (resets != m_Resets) {
        m_Resets = resets;
        m_Tracker.Clear();
        m_Scripted.Clear();
        m_KeySwipes.Clear();
        m_KeysQueued = m_KeysDown = 0;
    }
}

TouchTracker& InputSystem::tracker() {
    NoticeReset();
    return m_Tracker;
}

TouchScript& InputSystem::scripted() {
    NoticeReset();
    return m_Scripted;
}

TouchScript& InputSystem::keySwipes() {
    NoticeReset();
    return m_KeySwipes;
}

void InputSystem::BeginFrame() {
    NoticeReset();
    // Both scripts play before Advance, so their touches settle in the same frame as the real
    // ones.
    m_Scripted.PlayFrame(m_Tracker);
    m_KeySwipes.PlayFrame(m_Tracker);
    m_Tracker.Advance();
    // Moving the queued bits over and clearing them makes a press last one frame.
    m_KeysDown = m_KeysQueued;
    m_KeysQueued = 0;
    InputTape::Get().InputStage(m_Tracker, m_KeysDown);
}

void InputSystem::QueueKeyDown(KeyCode key) {
    NoticeReset();
    // One bit per key, so two presses before a frame count as one; key values must stay below 32.
    m_KeysQueued |= 1u << static_cast<unsigned>(key);
}

bool InputSystem::keyDown(KeyCode key) const { return (m_KeysDown >> static_cast<unsigned>(key)) & 1u; }

bool InputSystem::touchesAllowed() const {
    if (m_Rigs.empty()) return true;
    // One active rig is enough, even if others are disabled.
    return std::any_of(m_Rigs.begin(), m_Rigs.end(), [](const InputRig* r) { return r->isActiveAndEnabled(); });
}

void InputSystem::AddRig(InputRig* rig) {
    if (std::find(m_Rigs.begin(), m_Rigs.end(), rig) == m_Rigs.end()) m_Rigs.push_back(rig);
}

void InputSystem::RemoveRig(InputRig* rig) { std::erase(m_Rigs, rig); }

InputRig* InputSystem::firstRig() const { return m_Rigs.empty() ? nullptr : m_Rigs.front(); }

}  // namespace trilane
