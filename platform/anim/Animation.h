#pragma once
// Legacy animation: plays one AnimationClip at a time on its own object's transform, relative to
// the local pose the object had when Play was called. Evaluated in the Animation stage with
// Time::deltaTime while active and enabled. A clip that does not loop holds its last key and
// stops playing at its length; a looping one plays until Stop. No allocation per frame.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"

namespace trilane {

class Animation final : public Component {
    TRILANE_COMPONENT(Animation)
public:
    Animation() = default;
    Animation(const Animation& other);
    ~Animation() override;

    std::shared_ptr<AnimationClip> clip;                // the default clip
    std::vector<std::shared_ptr<AnimationClip>> clips;  // further clips, played by name
    bool playAutomatically = true;                      // play the default clip when enabled

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Starts the default clip from its beginning; false (logged) when there is none.
    bool Play();
    // Starts the clip of that name (the default clip or one of clips); false (logged) when unknown.
    bool Play(std::string_view clipName);
    // Stops where it is; the object keeps its current pose.
    void Stop();
    bool isPlaying() const { return m_Playing; }
    bool IsPlaying(std::string_view clipName) const;
    float time() const { return m_Time; }  // seconds into the playing clip
    const AnimationClip* playingClip() const { return m_Playing ? m_Clip.get() : nullptr; }
    // Seconds of the playing clip, else of the default clip; 0 without either.
    float length() const;

private:
    void Begin(std::shared_ptr<AnimationClip> c);
    void Advance(float deltaTime);
    void Apply();
    static void AdvanceAll();

    std::shared_ptr<AnimationClip> m_Clip;
    float m_Time = 0;
    bool m_Playing = false;
    Vector3 m_BasePosition{0.0f};
    Quaternion m_BaseRotation{1, 0, 0, 0};
    Vector3 m_BaseScale{1.0f};
};

}  // namespace trilane
