#pragma once
// An obstacle that sweeps sideways across the lanes, two lane widths out and back once per cycle,
// from its first frame until it is hit. The sweep runs whether or not the track moves.
#include <vector>

#include "game/track/Obstacle.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"

namespace trilane {

class PatrollingObstacle : public Obstacle {
    TRILANE_COMPONENT(PatrollingObstacle)
public:
    float minTime = 2.0f;    // shortest full sweep cycle, seconds
    float maxTime = 5.0f;    // longest full sweep cycle, seconds
    Ref<Animator> animator;  // optional; its float "SpeedRatio" loops the walk once per cycle
    std::vector<std::shared_ptr<AudioClip>> patrollingSound;  // one is looped while patrolling

    static constexpr float k_LaneOffsetToFullWidth = 2.0f;

    void Fields(FieldVisitor& v) override;
    // One copy at the path point, told its segment; no random draw.
    void Spawn(TrackSegment* segment, float t) override;
    // Picks the looped clip (a shared-generator draw, when there are clips and a source), moves one
    // lane to the right, then draws the cycle time in [minTime, maxTime].
    void Start() override;
    void Update() override;
    void Impacted() override;

    float sweepSpeed() const { return m_MaxSpeed; }  // world units per second
    bool isMoving() const { return m_Moving; }

protected:
    void ResetPlacement() override;

private:
    // Lateral axis of the object in its parent's space.
    Vector3 LocalRight() const;

    Ref<TrackSegment> m_Segement;
    Vector3 m_OriginalPosition{0.0f};
    float m_MaxSpeed = 0;
    float m_CurrentPos = 0;
    Ref<AudioSource> m_Audio;
    bool m_Moving = true;
};

}  // namespace trilane
