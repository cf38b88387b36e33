#pragma once
// The running tweens (internal to platform/tween; game code uses Tween and TweenHandle).
// Created on first use; it then installs its tweens-stage hook, which survives Engine::Reset
// (tweens of objects that a reset destroyed stop at their next step). Tweens started while the
// stage runs (from a callback or a setter) join after it.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Easing.h"

namespace trilane {

class GameObject;

class TweenRunner {
public:
    enum class Kind { MoveX, MoveLocalX, Scale, Float };

    struct Record {
        uint32_t id = 0;
        Kind kind = Kind::Float;
        ObjectHandle owner;   // the transform, or Float's owner; the tween dies with it
        ObjectHandle object;  // the game object it belongs to, for Cancel
        Vector3 from{0.0f}, to{0.0f};
        bool hasFrom = false;
        bool started = false;
        bool finished = false;  // completed or cancelled; dropped after the stage
        float duration = 0, delay = 0, elapsed = 0;
        Ease ease = Ease::Linear;
        bool unscaled = false;
        std::function<float()> get;
        std::function<void(float)> set;
        std::function<void()> onComplete;
    };

    static TweenRunner& Get();

    // Returns the new tween's id.
    uint32_t Start(Record record);
    // The running tween with this id, or null. Valid until the next Start or stage.
    Record* Find(uint32_t id);
    int Cancel(const GameObject* object);
    bool IsTweening(const GameObject* object) const;
    int activeCount() const;

    // Tweens stage.
    void Step();

    // Steps shorter than this count as reaching the end, so that a tween of a whole number of
    // frames ends on its last frame despite float rounding of the summed steps.
    static constexpr float k_EndTolerance = 1e-4f;

private:
    TweenRunner();
    bool Advance(Record& r, float scaledStep, float unscaledStep);
    static bool Alive(const Record& r);

    std::vector<Record> m_Tweens;
    std::vector<Record> m_Joining;  // started during the stage
    bool m_Stepping = false;
    uint32_t m_NextId = 1;
};

}  // namespace trilane
