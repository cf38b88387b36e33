#pragma once
// A started tween, for setting it up further and for stopping it. Copyable; a handle to a tween
// that has finished or was cancelled does nothing. Setters apply before the tween's next step,
// so set everything in the statement that starts it:
//     Tween::Scale(t, Vector3(1), 0.5f).SetFrom(0.7f).SetEase(Ease::Spring).SetUseUnscaledTime(true);
#include <cstdint>
#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/Easing.h"

namespace trilane {

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(uint32_t id) : m_Id(id) {}

    TweenHandle& SetEase(Ease ease);
    // Seconds before the tween starts moving; its start value is read when it starts.
    TweenHandle& SetDelay(float seconds);
    // Start value instead of the current one; the one-number form sets every component.
    TweenHandle& SetFrom(float value);
    TweenHandle& SetFrom(const Vector3& value);
    // Real time: runs while the game is paused (timeScale 0).
    TweenHandle& SetUseUnscaledTime(bool unscaled = true);
    // Called once, right after the target value has been set, unless the tween was cancelled or
    // its target destroyed.
    TweenHandle& SetOnComplete(std::function<void()> onComplete);

    bool isRunning() const;
    void Cancel();
    uint32_t id() const { return m_Id; }

private:
    uint32_t m_Id = 0;
};

}  // namespace trilane
