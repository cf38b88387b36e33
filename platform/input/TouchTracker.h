#pragma once
// Turns press, move and release events from any source into per-frame touches with phases.
// Events arrive between frames (or during the input stage); Advance, once per frame, turns them
// into that frame's touches. A touch that begins and ends between two frames still shows Began
// on one frame and Ended on the next. Fixed capacity, no allocation.
#include <cstdint>

#include "platform/input/Touch.h"

namespace trilane {

class TouchTracker {
public:
    static constexpr int k_MaxTouches = 10;
    // Identifies a finger within its source (mouse, an SDL finger, a script's finger).
    using SourceKey = uint64_t;

    // A second press of a finger that is still down counts as a move; a press while its previous
    // touch has not yet shown its end, or with all slots taken, is dropped.
    void Press(SourceKey key, const Vector2& position);
    void Move(SourceKey key, const Vector2& position);
    void Release(SourceKey key, const Vector2& position);
    // Lifts the finger where it is.
    void Release(SourceKey key);
    void Cancel(SourceKey key);
    void CancelAll();
    bool IsDown(SourceKey key) const;

    // Once per frame, in the input stage.
    void Advance();
    int count() const { return m_TouchCount; }
    const Touch& touch(int index) const { return m_Touches[index]; }  // index < count()

    void Clear();
    // This frame's touches are these instead (a replay); the fingers are forgotten.
    void Replace(const Touch* touches, int count);

private:
    struct Finger {
        SourceKey key = 0;
        int fingerId = 0;
        Vector2 position{0.0f};
        Vector2 reported{0.0f};  // position shown on the previous frame
        bool began = false;      // press not yet shown
        bool releasing = false;  // release not yet shown
        bool cancelling = false;
        bool done = false;  // its last frame has been shown; freed at the next Advance
    };
    Finger* FindLive(SourceKey key);
    const Finger* FindLive(SourceKey key) const;
    int LowestFreeId() const;

    Finger m_Fingers[k_MaxTouches];
    int m_FingerCount = 0;
    Touch m_Touches[k_MaxTouches];
    int m_TouchCount = 0;
};

}  // namespace trilane
