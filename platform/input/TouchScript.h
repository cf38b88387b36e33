#pragma once
// A timeline of touch operations, one per frame, played into a TouchTracker by the input stage.
// Gestures are appended after whatever is already queued, so a bot or a test can queue a run of
// swipes at once. Fixed capacity, no allocation.
#include <cstdint>

#include "platform/input/TouchTracker.h"

namespace trilane {

class TouchScript {
public:
    static constexpr int k_Capacity = 256;  // queued frames

    // source tells this script's fingers apart from other sources' in the tracker.
    explicit TouchScript(uint32_t source) : m_Source(source) {}

    // Each call queues whole frames; a gesture that does not fit is refused with a logged error.
    // Positions are screen pixels, origin bottom-left.
    bool Press(const Vector2& position, int finger = 0);
    bool MoveTo(const Vector2& position, int finger = 0);
    bool Release(int finger = 0);  // where the finger is
    // Down at from; then moves reaching to after frames frames (at least 1); lifted at to on the
    // next frame: Began, Moved (frames times), Ended on successive frames.
    bool Swipe(const Vector2& from, const Vector2& to, int frames = 1, int finger = 0);
    // Down, then up on the next frame: Began, Ended.
    bool Tap(const Vector2& position, int finger = 0);
    bool Wait(int frames);
    void Clear();
    int pendingFrames() const { return m_Count; }

    // Plays the next queued frame, if any.
    void PlayFrame(TouchTracker& tracker);

private:
    enum class Op : uint8_t { Press, Move, Release, ReleaseHere, Wait };
    struct Step {
        Op op;
        int finger;
        Vector2 position;
    };
    bool Room(int frames, const char* what) const;
    void Push(Op op, int finger, const Vector2& position);
    TouchTracker::SourceKey Key(int finger) const;

    uint32_t m_Source;
    Step m_Steps[k_Capacity];
    int m_Head = 0;
    int m_Count = 0;
};

}  // namespace trilane
