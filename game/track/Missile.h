#pragma once
// An obstacle in one lane that faces the coming character and flies at it once its segment is the
// next one. It keeps flying after a hit; it waits while the track is stopped.
#include <vector>

#include "game/track/Obstacle.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"

namespace trilane {

class Missile : public Obstacle {
    TRILANE_COMPONENT(Missile)
public:
    Ref<Animator> animator;                               // optional; triggers "Run" and "Death"
    std::vector<std::shared_ptr<AudioClip>> movingSound;  // one is looped while flying

    static constexpr int k_LeftMostLaneIndex = -1;
    static constexpr int k_RightMostLaneIndex = 1;
    static constexpr float k_Speed = 5.0f;  // world units per second

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    // Draws the lane (-1..1 inclusive), then places one copy facing back along the track.
    void Spawn(TrackSegment* segment, float t) override;
    // Starts flying (and draws its clip, when it has clips and a source) in the first moving frame
    // in which its segment is the track's second live one.
    void Update() override;
    void Impacted() override;

    bool isMoving() const { return m_IsMoving; }
    TrackSegment* ownSegment() const { return m_OwnSegement.get(); }

protected:
    void ResetPlacement() override;

private:
    Ref<TrackSegment> m_OwnSegement;
    bool m_IsMoving = false;
    Ref<AudioSource> m_Audio;
};

}  // namespace trilane
