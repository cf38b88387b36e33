#pragma once
// Tweens: move a value to a target over a duration with an easing curve, in the tweens stage of
// each frame (after Update and the routines, before LateUpdate). Durations are seconds of
// scaled time unless SetUseUnscaledTime. A tween begins advancing in the frame it is started (a
// tween started in Update takes its first step that frame) and on its last step sets the
// target exactly, calls its completion callback and stops. A tween whose target object is
// destroyed stops silently; tweens keep running on inactive objects. Several tweens on one
// value all apply, the latest started last. No allocation per frame in steady state.
#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/TweenHandle.h"

namespace trilane {

class GameObject;
class Object;
class Transform;

class Tween {
public:
    // World x of the transform's position.
    static TweenHandle MoveX(Transform* target, float x, float duration);
    // Local x, relative to the parent.
    static TweenHandle MoveLocalX(Transform* target, float x, float duration);
    // Local scale.
    static TweenHandle Scale(Transform* target, const Vector3& scale, float duration);
    // Any float reached through a getter and a setter, for instance a canvas group's alpha. The
    // tween lives as long as owner does; get and set must stay valid while owner lives.
    static TweenHandle Float(const Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                             float duration);
    // A float field of owner (a component's alpha, say) that lives as long as owner.
    static TweenHandle Alpha(const Object* owner, float& alpha, float to, float duration);

    // Stops every tween on the object and its components without completing them; returns how many.
    static int Cancel(const GameObject* object);
    static bool IsTweening(const GameObject* object);
    // Tweens running now (profiling and tests).
    static int activeCount();
};

}  // namespace trilane
