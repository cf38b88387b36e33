#pragma once
// A barrier across the whole track, on its centre line. Jumping it counts for the barrier mission.
#include "game/track/Obstacle.h"

namespace trilane {

class AllLaneObstacle : public Obstacle {
    TRILANE_COMPONENT(AllLaneObstacle)
public:
    // One copy at the path point; no random draw.
    void Spawn(TrackSegment* segment, float t) override;
};

}  // namespace trilane
