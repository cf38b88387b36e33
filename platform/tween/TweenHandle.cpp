/*
 * Applies settings to a running tween by looking its id up in the TweenRunner on each call. No
 * record pointer is kept, since records move between and within vectors. When the lookup fails the
 * setters change nothing but still return the handle, so a chain carries on.
 */
#include "platform/tween/TweenHandle.h"

#include <utility>

#include "platform/tween/TweenRunner.h"

namespace trilane {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* r = TweenRunner::Get().Find(m_Id)) r->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto* r = TweenRunner::Get().Find(m_Id)) r->delay = seconds > 0 ? seconds : 0;
    return *this;
}

TweenHandle& TweenHandle::SetFrom(float value) { return SetFrom(Vector3(value)); }

TweenHandle& TweenHandle::SetFrom(const Vector3& value) {
    if (auto* r = TweenRunner::Get().Find(m_Id)) {
        r->from = value;
        // Keeps the runner from overwriting this value with the current one at the start.
        r->hasFrom = true;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUseUnscaledTime(bool unscaled) {
    if (auto* r = TweenRunner::Get().Find(m_Id)) r->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::SetOnComplete(std::function<void()> onComplete) {
    if (auto* r = TweenRunner::Get().Find(m_Id)) r->onComplete = std::move(onComplete);
    return *this;
}

bool TweenHandle::isRunning() const { return TweenRunner::Get().Find(m_Id) != nullptr; }

void TweenHandle::Cancel() {
    // Only marks the record; the runner's next step erases it, so cancelling from a callback never
    // shifts the list being walked.
    if (auto* r = TweenRunner::Get().Find(m_Id)) r->finished = true;
}

}  // namespace trilane
