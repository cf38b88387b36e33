/*
 * Keeps a list of fingers and rebuilds the frame's touches from it. The event methods only change
 * a finger's position and flags; Advance alone turns those into phases, so several events between
 * two frames fold into one touch per finger. A finger stays in the list for one more frame after
 * its end is shown, marked done, and lookups by key skip it.
 */
#include "platform/input/TouchTracker.h"

namespace trilane {

TouchTracker::Finger* TouchTracker::FindLive(SourceKey key) {
    for (int i = 0; i < m_FingerCount; ++i)
        if (m_Fingers[i].key == key && !m_Fingers[i].done) return &m_Fingers[i];
    return nullptr;
}

const TouchTracker::Finger* TouchTracker::FindLive(SourceKey key) const {
    return const_cast<TouchTracker*>(this)->FindLive(key);
}

int TouchTracker::LowestFreeId() const {
    // Ends because the list is finite: with ids 0 and 2 in use it returns 1. Press calls it with a
    // slot to spare, so the result stays below k_MaxTouches.
    for (int id = 0;; ++id) {
        bool used = false;
        // A finger whose end has been shown is gone by the next Advance, so its id is free.
        for (int i = 0; i < m_FingerCount && !used; ++i) used = !m_Fingers[i].done && m_Fingers[i].fingerId == id;
        if (!used) return id;
    }
}

void TouchTracker::Press(SourceKey key, const Vector2& position) {
    if (Finger* f = FindLive(key)) {
        // A finger that is about to end keeps its last position, so its final touch is not moved
        // by a late press.
        if (!f->releasing && !f->cancelling) f->position = position;
        return;
    }
    if (m_FingerCount == k_MaxTouches) return;
    Finger& f = m_Fingers[m_FingerCount];
    f = Finger{};
    f.key = key;
    f.fingerId = LowestFreeId();
    f.position = f.reported = position;
    f.began = true;
    // Counted only after the id is chosen: the reset slot holds id 0 and is not done, so counting
    // it earlier would make 0 look taken.
    ++m_FingerCount;
}

void TouchTracker::Move(SourceKey key, const Vector2& position) {
    Finger* f = FindLive(key);
    if (f && !f->releasing && !f->cancelling) f->position = position;
}

void TouchTracker::Release(SourceKey key, const Vector2& position) {
    Finger* f = FindLive(key);
    if (!f || f->releasing || f->cancelling) return;
    f->position = position;
    f->releasing = true;
}

void TouchTracker::Release(SourceKey key) {
    // Uses the latest position, including a move that no frame has shown yet.
    if (const Finger* f = FindLive(key)) Release(key, f->position);
}

void TouchTracker::Cancel(SourceKey key) {
    if (Finger* f = FindLive(key)) f->cancelling = true;
}

void TouchTracker::CancelAll() {
    for (int i = 0; i < m_FingerCount; ++i)
        if (!m_Fingers[i].done) m_Fingers[i].cancelling = true;
}

bool TouchTracker::IsDown(SourceKey key) const {
    const Finger* f = FindLive(key);
    return f && !f->releasing && !f->cancelling;
}

void TouchTracker::Advance() {
    // Drops the fingers whose end was shown last time and closes the gaps, keeping the others in
    // press order.
    int kept = 0;
    for (int i = 0; i < m_FingerCount; ++i)
        if (!m_Fingers[i].done) m_Fingers[kept++] = m_Fingers[i];
    m_FingerCount = kept;

    m_TouchCount = 0;
    for (int i = 0; i < m_FingerCount; ++i) {
        Finger& f = m_Fingers[i];
        Touch& t = m_Touches[m_TouchCount++];
        t.fingerId = f.fingerId;
        t.position = f.position;
        // Must be read before reported is updated below. A press at x = 10 moved to 14 before its
        // first frame shows Began at 14 with no delta; a further move to 20 then shows Moved with
        // a delta of 6.
        t.deltaPosition = f.began ? Vector2(0.0f) : f.position - f.reported;
        // One phase per frame, tested in this order: a pending release or cancel waits behind
        // Began for the next frame, and a cancel wins over a release.
        if (f.began) {
            t.phase = TouchPhase::Began;
            f.began = false;
        } else if (f.cancelling) {
            t.phase = TouchPhase::Canceled;
            f.done = true;
        } else if (f.releasing) {
            t.phase = TouchPhase::Ended;
            f.done = true;
        } else {
            t.phase = f.position != f.reported ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        f.reported = f.position;
    }
}

void TouchTracker::Clear() {
    m_FingerCount = 0;
    m_TouchCount = 0;
}

// Call it after the frame's Advance, which would otherwise rebuild the touches from the now empty
// finger list. Later moves and releases of the forgotten fingers do nothing until they are pressed
// again.
void TouchTracker::Replace(const Touch* touches, int count) {
    m_FingerCount = 0;
    m_TouchCount = count < 0 ? 0 : (count > k_MaxTouches ? k_MaxTouches : count);
    for (int i = 0; i < m_TouchCount; ++i) m_Touches[i] = touches[i];
}

}  // namespace trilane
