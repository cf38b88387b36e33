#pragma once
// The state behind Input, ScriptedTouches, InputEvents and InputRig (internal to platform/input).
//
// Created on first use; it then installs its input-stage hook, which survives Engine::Reset.
// Each frame the hook plays one frame of each touch script and advances the tracker, so events
// fed between frames show in that frame's touches. Engine::Reset is noticed by its count, and
// clears every touch and script. No allocation per frame.
#include <cstdint>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/input/TouchScript.h"
#include "platform/input/TouchTracker.h"

namespace trilane {

class InputRig;

class InputSystem {
public:
    static InputSystem& Get();

    TouchTracker& tracker();
    TouchScript& scripted();   // ScriptedTouches: tests and bots
    TouchScript& keySwipes();  // swipes made from the arrow keys and WASD

    // Touches reach the game unless a rig exists and none is active and enabled.
    bool touchesAllowed() const;
    void AddRig(InputRig* rig);
    void RemoveRig(InputRig* rig);
    InputRig* firstRig() const;

    // Key presses queue until the next input stage, which makes them this frame's keys down.
    void QueueKeyDown(KeyCode key);
    bool keyDown(KeyCode key) const;

    // Input stage.
    void BeginFrame();

    static constexpr uint32_t k_ScriptSource = 1;
    static constexpr uint32_t k_KeySource = 2;
    static constexpr uint32_t k_MouseSource = 3;
    static constexpr uint32_t k_FingerSource = 4;

private:
    InputSystem();
    void NoticeReset();

    TouchTracker m_Tracker;
    TouchScript m_Scripted{k_ScriptSource};
    TouchScript m_KeySwipes{k_KeySource};
    std::vector<InputRig*> m_Rigs;
    uint64_t m_Resets = 0;      // Engine::resetCount when last looked at
    unsigned m_KeysQueued = 0;  // bit per KeyCode
    unsigned m_KeysDown = 0;
};

}  // namespace trilane
