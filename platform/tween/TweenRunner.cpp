/*
 * Owns the tween records and advances them once per frame from an engine hook. Step walks
 * m_Tweens, and Advance resolves the owner, adds the frame's time, eases between from and to, and
 * writes the result. Tweens started during the walk wait in m_Joining and are appended afterwards,
 * so the vector never grows while a record in it is in use. Finished records are only flagged
 * during the walk and erased at its end.
 */
#include "platform/tween/TweenRunner.h"

#include <iterator>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace trilane {
namespace {

// Only transform tweens are owned by their transform; Float's owner can be anything.
Transform* AsTransform(Object* owner) { return static_cast<Transform*>(owner); }

// Single numbers travel in x, with y and z zero, so Advance can interpolate every kind as a
// Vector3. A Float without a getter starts from 0.
Vector3 Read(const TweenRunner::Record& r, Object* owner) {
    switch (r.kind) {
        case TweenRunner::Kind::MoveX:
            return Vector3(AsTransform(owner)->position().x, 0, 0);
        case TweenRunner::Kind::MoveLocalX:
            return Vector3(AsTransform(owner)->localPosition().x, 0, 0);
        case TweenRunner::Kind::Scale:
            return AsTransform(owner)->localScale();
        case TweenRunner::Kind::Float:
            return Vector3(r.get ? r.get() : 0.0f, 0, 0);
    }
    return Vector3(0.0f);
}

void Write(const TweenRunner::Record& r, Object* owner, const Vector3& v) {
    switch (r.kind) {
        case TweenRunner::Kind::MoveX: {
            Transform* t = AsTransform(owner);
            // The position is read again on each write, so y and z keep whatever other code gave
            // them and only x is driven.
            const Vector3 p = t->position();
            t->SetPosition(Vector3(v.x, p.y, p.z));
            break;
        }
        case TweenRunner::Kind::MoveLocalX: {
            Transform* t = AsTransform(owner);
            const Vector3 p = t->localPosition();
            t->SetLocalPosition(Vector3(v.x, p.y, p.z));
            break;
        }
        case TweenRunner::Kind::Scale:
            AsTransform(owner)->SetLocalScale(v);
            break;
        case TweenRunner::Kind::Float:
            if (r.set) r.set(v.x);
            break;
    }
}

}  // namespace

TweenRunner& TweenRunner::Get() {
    static TweenRunner runner;
    return runner;
}

TweenRunner::TweenRunner() {
    m_Tweens.reserve(64);
    m_Joining.reserve(16);
    // The first call to Get installs the hook. The lambda runs later, in the stage, when the
    // static runner is fully built.
    Engine::Get().AddHook(FrameStage::Tweens, [] { TweenRunner::Get().Step(); });
}

bool TweenRunner::Alive(const Record& r) { return !r.finished && Object::Resolve(r.owner) != nullptr; }

uint32_t TweenRunner::Start(Record record) {
    record.id = m_NextId++;
    // 0 means no tween, so the counter skips it when it wraps around.
    if (m_NextId == 0) m_NextId = 1;
    // Copied first, because the record is moved from on the next line.
    const uint32_t id = record.id;
    (m_Stepping ? m_Joining : m_Tweens).push_back(std::move(record));
    return id;
}

TweenRunner::Record* TweenRunner::Find(uint32_t id) {
    if (id == 0) return nullptr;
    for (auto* list : {&m_Tweens, &m_Joining})
        for (Record& r : *list)
            if (r.id == id) return Alive(r) ? &r : nullptr;
    return nullptr;
}

int TweenRunner::Cancel(const GameObject* object) {
    if (!object) return 0;
    int n = 0;
    for (auto* list : {&m_Tweens, &m_Joining})
        for (Record& r : *list)
            if (!r.finished && r.object == object->handle()) {
                r.finished = true;
                ++n;
            }
    return n;
}

// A tween still waiting out its delay counts as tweening.
bool TweenRunner::IsTweening(const GameObject* object) const {
    if (!object) return false;
    for (const auto* list : {&m_Tweens, &m_Joining})
        for (const Record& r : *list)
            if (r.object == object->handle() && Alive(r)) return true;
    return false;
}

int TweenRunner::activeCount() const {
    int n = 0;
    for (const auto* list : {&m_Tweens, &m_Joining})
        for (const Record& r : *list) n += Alive(r) ? 1 : 0;
    return n;
}

void TweenRunner::Step() {
    // From here Start fills m_Joining. A push into m_Tweens could reallocate it and leave the
    // reference held by Advance dangling. A tween started in this stage therefore takes its first
    // step in the next frame.
    m_Stepping = true;
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    for (size_t i = 0; i < m_Tweens.size(); ++i) {
        if (!Advance(m_Tweens[i], scaled, unscaled)) continue;
        // The callback may start or cancel tweens; new ones wait in m_Joining.
        std::function<void()> done = std::move(m_Tweens[i].onComplete);
        if (done) Guarded("Tween completion callback", Object::Resolve(m_Tweens[i].owner), done);
    }
    m_Stepping = false;
    std::erase_if(m_Tweens, [](const Record& r) { return r.finished; });
    m_Tweens.insert(m_Tweens.end(), std::make_move_iterator(m_Joining.begin()),
                    std::make_move_iterator(m_Joining.end()));
    m_Joining.clear();
}

// Moves one tween by one frame; returns true when it completed in this step.
bool TweenRunner::Advance(Record& r, float scaledStep, float unscaledStep) {
    if (r.finished) return false;
    Object* owner = Object::Resolve(r.owner);
    if (!owner) {
        r.finished = true;
        return false;
    }
    // Elapsed time includes the delay: with delay 0.5 and duration 1, an elapsed 0.75 is a quarter
    // of the way and 1.5 is the end.
    r.elapsed += r.unscaled ? unscaledStep : scaledStep;
    if (r.elapsed < r.delay) return false;
    if (!r.started) {
        r.started = true;
        // Read once the delay is over, so changes made to the value in the meantime become the
        // starting point.
        if (!r.hasFrom) Guarded("Tween read", owner, [&] { r.from = Read(r, owner); });
    }
    const float local = r.elapsed - r.delay;
    // The zero test also guards the division below. The tolerance ends a tween whose summed frame
    // steps fall just short of the duration through rounding.
    const bool end = r.duration <= 0 || local + k_EndTolerance >= r.duration;
    // The last step takes r.to itself, free of rounding. Before that, going from 2 to 6 with an
    // eased progress of 0.5 gives 4, and curves that exceed 1 carry the value past the target.
    const Vector3 value = end ? r.to : r.from + (r.to - r.from) * Easing::Evaluate(r.ease, local / r.duration);
    // A setter may start tweens (they join after the stage) but never moves this record.
    Guarded("Tween setter", owner, [&] { Write(r, owner, value); });
    // Set after the write, so the tween still counts as running inside its setter, but no longer
    // in its completion callback.
    if (end) r.finished = true;
    return end;
}

}  // namespace trilane
