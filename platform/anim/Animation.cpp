/*
 * Plays a clip by offsetting the object's transform from a base pose recorded when playback
 * starts. Play picks a clip and hands it to Begin, which records the base, rewinds the time and
 * applies the first pose. After that, one engine hook in the Animation stage walks the shared list
 * of enabled components and advances each one that is playing. Every pose is computed from the
 * base, not from the previous frame, so offsets do not add up while a clip runs.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ActiveList.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace trilane {
namespace {

ActiveList<Animation>& ActiveAnimations() {
    static ActiveList<Animation> list;
    return list;
}

}  // namespace

// Copies the serialized fields but no playback state; the copy joins the active list in its own
// OnEnable.
Animation::Animation(const Animation& other)
    : Component(other), clip(other.clip), clips(other.clips), playAutomatically(other.playAutomatically) {}

Animation::~Animation() { ActiveAnimations().Remove(this); }

void Animation::Fields(FieldVisitor& v) {
    v("clip", clip);
    v("clips", clips);
    v("playAutomatically", playAutomatically);
}

void Animation::OnEnable() {
    // The static initializer runs once per process, so a single AdvanceAll hook serves all
    // instances; a hook per instance would advance each clip several times a frame.
    static const bool hooked = [] {
        Engine::Get().AddHook(FrameStage::Animation, &Animation::AdvanceAll);
        return true;
    }();
    (void)hooked;
    ActiveAnimations().Add(this);
    if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
    ActiveAnimations().Remove(this);
    m_Playing = false;
}

bool Animation::Play() {
    if (!clip) {
        Debug::LogWarning("Animation on \"" + name() + "\" has no default clip to play");
        return false;
    }
    Begin(clip);
    return true;
}

bool Animation::Play(std::string_view clipName) {
    if (clip && clip->name == clipName) {
        Begin(clip);
        return true;
    }
    for (const auto& c : clips)
        if (c && c->name == clipName) {
            Begin(c);
            return true;
        }
    Debug::LogWarning("Animation on \"" + name() + "\" has no clip named \"" + std::string(clipName) + "\"");
    return false;
}

void Animation::Stop() { m_Playing = false; }

float Animation::length() const {
    if (m_Playing && m_Clip) return m_Clip->length;
    return clip ? clip->length : 0.0f;
}

bool Animation::IsPlaying(std::string_view clipName) const { return m_Playing && m_Clip && m_Clip->name == clipName; }

void Animation::Begin(std::shared_ptr<AnimationClip> c) {
    // Restarting a playing clip goes back to the pose it started from, not the pose it reached.
    if (!m_Playing) {
        // A clip that has ended counts as stopped, so its held pose becomes the new base: a clip
        // ending at +2 ends at +4 when played again.
        Transform* t = transform();
        m_BasePosition = t->localPosition();
        m_BaseRotation = t->localRotation();
        m_BaseScale = t->localScale();
    }
    m_Clip = std::move(c);
    m_Time = 0;
    m_Playing = true;
    Apply();
}

void Animation::AdvanceAll() {
    const float dt = Time::deltaTime();
    ActiveAnimations().ForEach([dt](Animation& a) {
        if (a.m_Playing && a.isActiveAndEnabled()) a.Advance(dt);
    });
}

void Animation::Advance(float deltaTime) {
    const float length = std::max(m_Clip->length, 0.0f);
    m_Time += deltaTime;
    // With length 1.5, a time of 1.6 wraps to 0.1 when looping, otherwise it stays at 1.5 and
    // playback ends. A zero length ends even a looping clip, because fmod by zero gives NaN. Apply
    // still runs afterwards, so the end pose is reached exactly.
    if (m_Time >= length) {
        if (m_Clip->loop && length > 0) {
            m_Time = std::fmod(m_Time, length);
        } else {
            m_Time = length;
            m_Playing = false;
        }
    }
    Apply();
}

void Animation::Apply() {
    if (m_Clip->keys.empty()) return;
    const AnimationKey k = m_Clip->Sample(m_Time);
    Transform* t = transform();
    t->SetLocalPosition(m_BasePosition + k.position);
    t->SetLocalRotation(m_BaseRotation * EulerToQuaternion(k.eulerAngles));
    t->SetLocalScale(m_BaseScale * k.scale);
}

}  // namespace trilane
