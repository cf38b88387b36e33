/*
 * Keeps touch operations in a fixed ring of steps and hands one to the tracker per PlayFrame call.
 * Gestures check Room for their full length before the first Push, so one is queued whole or not
 * at all. Fingers share the one queue, so steps for two fingers play on successive frames, not
 * together.
 */
#include "platform/input/TouchScript.h"

#include <string>

#include "platform/core/Debug.h"

namespace trilane {

TouchTracker::SourceKey TouchScript::Key(int finger) const {
    // Source in the high half, finger in the low: source 1, finger 2 gives 0x100000002. The 32-bit
    // cast stops a negative finger from spilling into the source.
    return (static_cast<uint64_t>(m_Source) << 32) | static_cast<uint32_t>(finger);
}

bool TouchScript::Room(int frames, const char* what) const {
    if (frames >= 0 && m_Count + frames <= k_Capacity) return true;
    Debug::LogError(std::string("Touch script: no room for ") + what + " (" + std::to_string(m_Count) + " of " +
                    std::to_string(k_Capacity) + " frames queued); it was dropped");
    return false;
}

void TouchScript::Push(Op op, int finger, const Vector2& position) {
    // Wraps round the ring: head 250 with 10 queued writes slot 4. Room must have passed first, or
    // the oldest step would be overwritten.
    m_Steps[(m_Head + m_Count) % k_Capacity] = Step{op, finger, position};
    ++m_Count;
}

bool TouchScript::Press(const Vector2& position, int finger) {
    if (!Room(1, "a press")) return false;
    Push(Op::Press, finger, position);
    return true;
}

bool TouchScript::MoveTo(const Vector2& position, int finger) {
    if (!Room(1, "a move")) return false;
    Push(Op::Move, finger, position);
    return true;
}

bool TouchScript::Release(int finger) {
    if (!Room(1, "a release")) return false;
    Push(Op::ReleaseHere, finger, Vector2(0.0f));
    return true;
}

bool TouchScript::Swipe(const Vector2& from, const Vector2& to, int frames, int finger) {
    if (frames < 1) frames = 1;
    if (!Room(frames + 2, "a swipe")) return false;
    Push(Op::Press, finger, from);
    // Four frames from x 0 to 100 move to 25, 50, 75 and 100; the last uses to itself, free of
    // rounding.
    for (int k = 1; k <= frames; ++k)
        Push(Op::Move, finger, k == frames ? to : from + (to - from) * (static_cast<float>(k) / frames));
    Push(Op::Release, finger, to);
    return true;
}

bool TouchScript::Tap(const Vector2& position, int finger) {
    if (!Room(2, "a tap")) return false;
    Push(Op::Press, finger, position);
    Push(Op::Release, finger, position);
    return true;
}

bool TouchScript::Wait(int frames) {
    if (frames <= 0) return true;
    if (!Room(frames, "a wait")) return false;
    // A wait takes one slot per frame.
    for (int k = 0; k < frames; ++k) Push(Op::Wait, 0, Vector2(0.0f));
    return true;
}

void TouchScript::Clear() {
    m_Head = 0;
    m_Count = 0;
}

void TouchScript::PlayFrame(TouchTracker& tracker) {
    if (m_Count == 0) return;
    const Step s = m_Steps[m_Head];
    m_Head = (m_Head + 1) % k_Capacity;
    --m_Count;
    switch (s.op) {
        case Op::Press:
            tracker.Press(Key(s.finger), s.position);
            break;
        case Op::Move:
            tracker.Move(Key(s.finger), s.position);
            break;
        case Op::Release:
            tracker.Release(Key(s.finger), s.position);
            break;
        case Op::ReleaseHere:
            tracker.Release(Key(s.finger));
            break;
        case Op::Wait:
            break;
    }
}

}  // namespace trilane
