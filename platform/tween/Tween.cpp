/*
 * Builds tween records and hands them to the TweenRunner, which does the stepping. The transform
 * tweens and Float go through Begin, and Alpha is a Float over a captured pointer. Callers get
 * back only an id in a handle; a refused tween yields the default handle with id 0, on which every
 * setter does nothing.
 */
#include "platform/tween/Tween.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenRunner.h"

namespace trilane {
namespace {

// Leads from a component to its GameObject, so that Cancel and IsTweening on the object also find
// tweens owned by its components. Any other owner gives null, and its record carries no object.
const GameObject* ObjectOf(const Object* owner) {
    if (auto* go = dynamic_cast<const GameObject*>(owner)) return go;
    if (auto* c = dynamic_cast<const Component*>(owner)) return c->gameObject();
    return nullptr;
}

TweenHandle Begin(TweenRunner::Kind kind, const Object* owner, const Vector3& to, float duration, const char* what) {
    if (!owner) {
        Debug::LogError(std::string("Tween.") + what + ": no target; nothing to tween");
        return TweenHandle();
    }
    TweenRunner::Record r;
    r.kind = kind;
    r.owner = owner->handle();
    if (const GameObject* go = ObjectOf(owner)) r.object = go->handle();
    r.to = to;
    // A zero or negative duration becomes 0, which makes the runner write the target on the first
    // step after the delay.
    r.duration = duration > 0 ? duration : 0;
    return TweenHandle(TweenRunner::Get().Start(std::move(r)));
}

}  // namespace

TweenHandle Tween::MoveX(Transform* target, float x, float duration) {
    return Begin(TweenRunner::Kind::MoveX, target, Vector3(x, 0, 0), duration, "MoveX");
}

TweenHandle Tween::MoveLocalX(Transform* target, float x, float duration) {
    return Begin(TweenRunner::Kind::MoveLocalX, target, Vector3(x, 0, 0), duration, "MoveLocalX");
}

TweenHandle Tween::Scale(Transform* target, const Vector3& scale, float duration) {
    return Begin(TweenRunner::Kind::Scale, target, scale, duration, "Scale");
}

TweenHandle Tween::Float(const Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                         float duration) {
    if (!set) {
        Debug::LogError("Tween.Float: no setter; nothing to tween");
        return TweenHandle();
    }
    TweenHandle h = Begin(TweenRunner::Kind::Float, owner, Vector3(to, 0, 0), duration, "Float");
    // The accessors are attached after the start because Begin knows nothing of them. With a null
    // owner, h has id 0 and Find returns null.
    if (TweenRunner::Record* r = TweenRunner::Get().Find(h.id())) {
        r->get = std::move(get);
        r->set = std::move(set);
    }
    return h;
}

TweenHandle Tween::Alpha(const Object* owner, float& alpha, float to, float duration) {
    // The lambdas outlive this call, so they copy the address. The runner resolves the owner
    // before using them, which is why the field must live as long as the owner.
    float* field = &alpha;
    return Float(
        owner, [field] { return *field; }, [field](float v) { *field = v; }, to, duration);
}

int Tween::Cancel(const GameObject* object) { return TweenRunner::Get().Cancel(object); }

bool Tween::IsTweening(const GameObject* object) { return TweenRunner::Get().IsTweening(object); }

int Tween::activeCount() { return TweenRunner::Get().activeCount(); }

}  // namespace trilane
